/*
 * Checks FitOnScreen against a table of made-up screens: each row gives a window's outer bounds,
 * the available area of its screen and the rectangle the window should end up in. Rows cover
 * windows left in place, moved back inside from any side, shrunk when wider or taller than the
 * area, and a screen placed right of another one. A row with an empty area expects the bounds back
 * unchanged. Besides the exact comparison, the test checks that the result lies inside any
 * non-empty area.
 */
#include "ScreenPlacement.h"

#include <QTest>

// Window bounds against made-up screens. Qt gives a window's bounds and its screen's available
// area in device-independent pixels, so a 1366x900 screen at scale factor 2 is a 683x450 one.
class TestScreenPlacement : public QObject
{
    Q_OBJECT

private slots:
    void windowLandsWhollyOnTheScreen_data()
    {
        QTest::addColumn<QRect>("outerBounds");
        QTest::addColumn<QRect>("availableGeometry");
        QTest::addColumn<QRect>("placed");

        const QRect laptop(0, 0, 1366, 900);
        const QRect laptopAtScale2(0, 0, 683, 450);
        const QRect belowPanel(0, 24, 1366, 876);
        const QRect rightOfLaptop(1366, 0, 1920, 1080);
        const QRect rightOfLaptopAtScale2(683, 0, 960, 540);

        QTest::newRow("scale 1: fits, stays") << QRect(100, 100, 720, 520) << laptop << QRect(100, 100, 720, 520);
        QTest::newRow("scale 1: filling the screen exactly")
            << laptop << laptop << laptop;
        // Moved, not shrunk, so that its far corner meets the screen's: x = 1366 - 720 = 646 and y
        // = 900 - 520 = 380.
        QTest::newRow("scale 1: past the bottom right corner")
            << QRect(1000, 600, 720, 520) << laptop << QRect(646, 380, 720, 520);
        QTest::newRow("scale 1: above and left of the screen")
            << QRect(-50, -30, 720, 520) << laptop << QRect(0, 0, 720, 520);
        QTest::newRow("scale 1: title bar under the panel")
            << QRect(200, 0, 720, 520) << belowPanel << QRect(200, 24, 720, 520);
        QTest::newRow("scale 1: taller than the space under the panel")
            << QRect(200, 0, 400, 1000) << belowPanel << QRect(200, 24, 400, 876);
        QTest::newRow("scale 1: second screen, partly on the first")
            << QRect(1300, 100, 720, 520) << rightOfLaptop << QRect(1366, 100, 720, 520);
        // Pulled back to the far corner of the second screen: x = 1366 + 1920 - 720 = 2566 and y =
        // 1080 - 520 = 560.
        QTest::newRow("scale 1: second screen, saved far beyond it")
            << QRect(5000, 5000, 720, 520) << rightOfLaptop << QRect(2566, 560, 720, 520);

        QTest::newRow("scale 2: fits, stays") << QRect(10, 10, 300, 200) << laptopAtScale2 << QRect(10, 10, 300, 200);
        QTest::newRow("scale 2: default size larger than the screen")
            << QRect(100, 100, 720, 520) << laptopAtScale2 << laptopAtScale2;
        QTest::newRow("scale 2: too tall only")
            << QRect(10, 10, 300, 600) << laptopAtScale2 << QRect(10, 0, 300, 450);
        // Bounds saved at scale 1 are read as scale 2 pixels here: x = 683 - 500 = 183 and y = 450
        // - 300 = 150.
        QTest::newRow("scale 2: saved at scale 1 near the corner")
            << QRect(600, 400, 500, 300) << laptopAtScale2 << QRect(183, 150, 500, 300);
        QTest::newRow("scale 2: second screen")
            << QRect(1300, 500, 720, 520) << rightOfLaptopAtScale2 << QRect(923, 20, 720, 520);

        QTest::newRow("no screen known: left alone")
            << QRect(-50, -30, 720, 520) << QRect() << QRect(-50, -30, 720, 520);
    }

    void windowLandsWhollyOnTheScreen()
    {
        QFETCH(QRect, outerBounds);
        QFETCH(QRect, availableGeometry);
        QFETCH(QRect, placed);
        QCOMPARE(FitOnScreen(outerBounds, availableGeometry), placed);
        // An empty QRect contains no rectangle, so without this test the containment check would
        // fail for the row with no screen known.
        if (!availableGeometry.isEmpty())
            QVERIFY(availableGeometry.contains(FitOnScreen(outerBounds, availableGeometry)));
    }
};

QTEST_APPLESS_MAIN(TestScreenPlacement)
#include "test_screen_placement.moc"
