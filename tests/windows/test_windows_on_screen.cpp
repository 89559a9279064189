/*
 * Shows real widgets with a WindowsOnScreen object installed as the application's event filter,
 * then checks where they end up. One test expects windows that are larger than the screen, placed
 * partly below it, or given a minimum size beyond it to end up inside the screen's available
 * geometry, frame included. The other test expects a window given a position and a size to keep
 * both.
 */
#include "WindowsOnScreen.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Windows shown larger than the screen, or partly off it, end up wholly on it.
class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the whole test case, so every window the tests show passes through
    // m_keeper; as a member it outlives each of those local windows.
    void initTestCase() { qApp->installEventFilter(&m_keeper); }

    void shownWindowsLieWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("a guide wider and taller than the screen") << QSize(1800, 1120) << QSize() << QPoint(0, 0);
        QTest::newRow("a window reaching below the screen") << QSize(480, 480) << QSize(480, 480) << QPoint(300, 900);
        QTest::newRow("a minimum larger than the screen")
            << QSize(2000, 1400) << QSize(1900, 1300) << QPoint(100, 100);
    }

    void shownWindowsLieWithinTheScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QFETCH(QPoint, at);
        QWidget window;
        // An invalid QSize, as in the first row, leaves the widget's minimum size alone.
        if (minimum.isValid())
            window.setMinimumSize(minimum);
        window.resize(size);
        window.move(at);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        // geometry() leaves out the frame, so the margins from frameGuess are added before the
        // result is compared with the available area.
        const QRect outer = window.geometry().marginsAdded(WindowsOnScreen::frameGuess(window));
        QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                           .arg(outer.x()).arg(outer.y()).arg(outer.width())
                                                           .arg(outer.height()).arg(available.width()).arg(available.height())));
    }

    // A window that fits stays where it was put, at its size.
    void aWindowThatFitsIsLeftAlone()
    {
        QWidget window;
        window.resize(400, 300);
        window.move(200, 150);
        const QRect before = window.geometry();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), before.size());
        QCOMPARE(window.pos(), before.topLeft());
    }

private:
    WindowsOnScreen m_keeper;
};

QTEST_MAIN(TestWindowsOnScreen)
#include "test_windows_on_screen.moc"
