/*
 * Checks SnapToPlayer through a table of proposed playlist rectangles, with the player fixed at
 * 100, 100 and sized 480 x 480. It then moves a real TfrmPlaylist on screen, once beside a shown
 * player and once after the player is hidden.
 */
#include "StationLibrary.h"
#include "RecordingPlayer.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"
#include "WindowSnapping.h"

#include <QTest>

class TestWindowSnapping : public QObject
{
    Q_OBJECT

private slots:
    void snap_data()
    {
        QTest::addColumn<QRect>("proposed");
        QTest::addColumn<bool>("playerVisible");
        QTest::addColumn<QPoint>("expected");

        // The player stands at 100, 100 with 480 x 480: right edge 580, bottom edge 580.
        QTest::newRow("left edge 5 short of the right edge") << QRect(575, 300, 269, 200) << true << QPoint(580, 300);
        // Left edge 590 is 10 past 580 and still snaps, but 591 in the next row does not, so the
        // reach is 10 pixels and includes 10.
        QTest::newRow("left edge 10 past the right edge") << QRect(590, 300, 269, 200) << true << QPoint(580, 300);
        QTest::newRow("left edge 11 past the right edge") << QRect(591, 300, 269, 200) << true << QPoint(591, 300);
        // Here x is -163, so the right edge is 106, which is 6 past the player's left edge at 100.
        // The playlist moves to x -169 so that its right edge sits on 100.
        QTest::newRow("right edge near the player's left")
            << QRect(100 - 269 + 6, 300, 269, 200) << true << QPoint(100 - 269, 300);
        // An axis snaps even with no overlap on the other axis. Here x 700 lies clear of the
        // player's span from 100 to 580, yet y still moves.
        QTest::newRow("top edge 7 below the bottom") << QRect(700, 587, 269, 200) << true << QPoint(700, 580);
        QTest::newRow("top edges aligned") << QRect(700, 92, 269, 200) << true << QPoint(700, 100);
        QTest::newRow("bottom edges aligned") << QRect(700, 383, 269, 200) << true << QPoint(700, 380);
        QTest::newRow("bottom edge near the player's top") << QRect(700, -95, 269, 200) << true << QPoint(700, -100);
        // The left edge 103 is 3 from the player's left edge and the right edge 578 is 2 from its
        // right edge. The expected 105 lines the right edges up, which the row's name holds to be
        // the later match.
        QTest::newRow("the later test wins")
            << QRect(103, 300, 475, 200) << true << QPoint(105, 300);
        QTest::newRow("hidden player snaps nothing") << QRect(575, 587, 269, 200) << false << QPoint(575, 587);
        QTest::newRow("far away") << QRect(900, 700, 269, 200) << true << QPoint(900, 700);
    }

    void snap()
    {
        QFETCH(QRect, proposed);
        QFETCH(bool, playerVisible);
        QFETCH(QPoint, expected);
        QCOMPARE(SnapToPlayer(QRect(100, 100, 480, 480), playerVisible, proposed), expected);
    }

    void movingThePlaylistSnapsIt()
    {
        QWidget player;
        player.setGeometry(100, 100, 480, 480);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        RecordingPlayer access;
        TempDataDir dir;
        StationLibrary library(dir.path());
        TfrmPlaylist playlist(access, library);
        playlist.setPlayerWindow(&player);
        playlist.show();
        QVERIFY(QTest::qWaitForWindowExposed(&playlist));

        const int right = player.frameGeometry().x() + player.frameGeometry().width();
        playlist.move(right + 7, 300);
        // QTRY_COMPARE polls, because the snap lands only after the window system has carried out
        // the move.
        QTRY_COMPARE(playlist.frameGeometry().x(), right);

        player.hide();
        playlist.move(right + 7, 300);
        QTRY_COMPARE(playlist.frameGeometry().x(), right + 7);
    }
};

QTEST_MAIN(TestWindowSnapping)
#include "test_window_snapping.moc"
