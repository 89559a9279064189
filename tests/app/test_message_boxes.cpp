#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>


// At a logout the session sends SIGTERM and waits a few seconds: a message box open then, or
// one the saving at exit would show (a full disk), must not hold the player until it is killed.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void endingTheSessionClosesTheBoxOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("question") << 0;
        QTest::newRow("information") << 1;
        QTest::newRow("error") << 2;
    }

    void endingTheSessionClosesTheBoxOpen()
    {
        QFETCH(int, kind);
        MessageBoxDialogs dialogs;
        QTimer::singleShot(0, this, [&dialogs] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            dialogs.endSession();
        });
        const BoxOutcome outcome = show(dialogs, kind);
        QVERIFY2(!outcome.closedByGuard, "the box stayed open");
        QVERIFY2(!outcome.answeredYes, "nobody said yes");
    }

    void afterTheSessionEndsNoBoxIsShown()
    {
        MessageBoxDialogs dialogs;
        dialogs.endSession();
        for (int kind : {0, 1, 2}) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to write")));
            const BoxOutcome outcome = show(dialogs, kind);
            QVERIFY2(!outcome.closedByGuard, "a box was shown");
            QVERIFY(!outcome.answeredYes);
        }
    }

    // Until then, a box waits for its answer.
    void aBoxWaitsForItsAnswer()
    {
        MessageBoxDialogs dialogs;
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(dialogs.askYesNo(QStringLiteral("Remove"), QStringLiteral("Unable to write? Remove anyway?")));
    }

private:
    struct BoxOutcome
    {
        bool answeredYes = false;
        bool closedByGuard = false;
    };

    // Shows one kind of box; a guard closes whatever is still open after five seconds.
    static BoxOutcome show(MessageBoxDialogs &dialogs, int kind)
    {
        BoxOutcome outcome;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&outcome] {
            if (QWidget *open = QApplication::activeModalWidget()) {
                outcome.closedByGuard = true;
                open->close();
            }
        });
        guard.start(5000);
        const QString text = QStringLiteral("Unable to write the favorites!");
        if (kind == 0)
            outcome.answeredYes = dialogs.askYesNo(QStringLiteral("Question"), text);
        else if (kind == 1)
            dialogs.inform(text);
        else
            dialogs.error(text);
        return outcome;
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
