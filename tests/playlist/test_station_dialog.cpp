/*
 * Each row puts typed text into the link field of a fresh StationDialog and accepts it. The row
 * then checks three things: whether the dialog closed as accepted, the problem message, and the
 * link the dialog settled on.
 */
#include "StationDialog.h"

#include <QLineEdit>
#include <QTest>

// The dialog of "Add station..." and "Edit...": a link is taken as a listener types it, and
// one the player does not play keeps the dialog open with the reason.
class TestStationDialog : public QObject
{
    Q_OBJECT

private slots:
    // An empty expected link marks a row the dialog must refuse. Such a row also carries the exact
    // message that must appear.
    void linkIsTakenAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");

        QTest::newRow("host, port and path") << "radio.invalid:8000/live" << QByteArray("http://radio.invalid:8000/live")
                                             << QString();
        QTest::newRow("address and path") << "127.0.0.1/live" << QByteArray("http://127.0.0.1/live") << QString();
        // Blanks are trimmed before the scheme is added, so the result has no spaces.
        QTest::newRow("host and port, blanks around") << "  127.0.0.1:8000  " << QByteArray("http://127.0.0.1:8000")
                                                      << QString();
        QTest::newRow("port then query") << "localhost:8000?id=1" << QByteArray("http://localhost:8000?id=1") << QString();
        QTest::newRow("https kept") << "https://127.0.0.1/a" << QByteArray("https://127.0.0.1/a") << QString();
        QTest::newRow("mms kept") << "mms://127.0.0.1/a" << QByteArray("mms://127.0.0.1/a") << QString();
        // Only the scheme changes from icy to http; host, port and path stay as typed.
        QTest::newRow("icy made http") << "icy://127.0.0.1:8000/a" << QByteArray("http://127.0.0.1:8000/a") << QString();
        // The refusal message names the scheme as typed, with its colon.
        QTest::newRow("other scheme refused")
            << "javascript:alert(1)" << QByteArray() << "Quillo Vela does not play javascript: links.";
        QTest::newRow("empty refused") << "   " << QByteArray() << "The link is empty.";
    }

    void linkIsTakenAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        StationDialog dialog(QStringLiteral("Add station"), nullptr);
        dialog.setStation(QString(), typed);
        dialog.show();
        // accept() is called directly, so a refused link has to turn it into a rejection instead
        // of closing.
        dialog.accept();

        QCOMPARE(dialog.result(), link.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(dialog.problem(), problem);
        if (!link.isEmpty()) {
            QCOMPARE(dialog.link(), link);
            // setStation was given an empty name, so an accepted dialog must fill one in itself.
            QVERIFY(!dialog.name().isEmpty());
        }
    }
};

QTEST_MAIN(TestStationDialog)
#include "test_station_dialog.moc"
