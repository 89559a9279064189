/*
 * Tests how the player window passes volume, mute, fit and full screen to its two engines. Calls
 * are read from the fixture's shared engine log, where each entry starts with the engine's name
 * ("WMP" or "rvideo"), and from each recording engine's own call list. init() opens a fresh window
 * and clears the log, so each test sees only the calls it caused. Data rows cover the gauge's
 * mouse mapping and the ways out of full screen.
 */
#include "PictureButton.h"
#include "PlayerFixture.h"
#include "VolumeGauge.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// Volume, mute, fit and full screen as the player window sends them to its two engines,
// with recording engines behind the seam.
class TestVolumeAndView : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // A reference, so clearing it clears the fixture's log itself.
    QStringList &log() { return fixture->engines.engineLog; }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->open()->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->player()));
        log().clear();
    }

    void cleanup() { fixture.reset(); }

    // The gauge shows 100 without sending it: the Media Player side keeps its design volume
    // of 50, and the RealPlayer side its own, until the gauge first changes.
    void startsWithTheRealPlayerOptionsAndTheDesignVolume()
    {
        // The RealPlayer options set while the window opens, in this order.
        QCOMPARE(fixture->realPlayer().calls,
                 (QStringList{"setOption osd-bar=no", "setOption audio-display=no", "setOption keepaspect=yes",
                              "setOption loop-file=no"}));
        // Only the setVolume calls: exactly one, with the design volume 50, although the gauge
        // shows 100.
        QCOMPARE(fixture->mediaPlayer().calls.filter("setVolume"), QStringList{"setVolume 50"});
        QCOMPARE(fixture->player()->volumeGauge().progress(), 100);
        QVERIFY(fixture->player()->isSoundOn());
    }

    // By the rows, volume is twice x, held in 0..100: x=20 gives 40, x=49 gives 98, x=70 gives 140
    // held to 100, x=-5 gives 0.
    void dragSetsTwiceTheMousePosition_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("volume");
        QTest::newRow("inside") << 20 << 40;
        QTest::newRow("last pixel reaches 98") << 49 << 98;
        QTest::newRow("past the right edge") << 70 << 100;
        QTest::newRow("left of the gauge") << -5 << 0;
    }

    void dragSetsTwiceTheMousePosition()
    {
        QFETCH(int, x);
        QFETCH(int, volume);
        VolumeGauge &gauge = fixture->player()->volumeGauge();
        // 50 differs from every row's expected value, so each row's move is a real change and is
        // sent; the log is cleared after it so the setProgress calls are not counted.
        gauge.setProgress(50);
        log().clear();
        QTest::mousePress(&gauge, Qt::LeftButton, {}, QPoint(10, 6));
        QVERIFY2(log().isEmpty(), "a press without a move changes nothing");
        // Built by hand so that the move carries the held left button in its button state.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 6), gauge.mapToGlobal(QPointF(x, 6)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&gauge, &move);
        QTest::mouseRelease(&gauge, Qt::LeftButton, {}, QPoint(x, 6));
        QCOMPARE(gauge.progress(), volume);
        const QString value = QString::number(volume);
        // Volume goes to WMP first, then rvideo.
        QCOMPARE(log(), (QStringList{"WMP setVolume " + value, "rvideo setVolume " + value}));
    }

    void movingWithoutAPressOrToTheSameValueSendsNothing()
    {
        // A move without a press leaves the gauge at 100.
        fixture->player()->VolumeMouseMove(10);
        QCOMPARE(fixture->player()->volumeGauge().progress(), 100);
        fixture->player()->VolumeMouseDown();
        // Pressed, the move leaves the gauge at its current value, 100, so nothing is sent.
        fixture->player()->VolumeMouseMove(60);
        fixture->player()->VolumeMouseUp();
        QVERIFY(log().isEmpty());
    }

    void muteTogglesBothEngines()
    {
        auto *button = fixture->player()->findChild<PictureButton *>(QStringLiteral("butVol"));
        // The sound-on face is kept to check that muting changes the picture and unmuting restores
        // it.
        const QImage soundOnFace = button->picture().toImage();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!fixture->player()->isSoundOn());
        // Mute goes to rvideo first, the opposite order to volume.
        QCOMPARE(log(), (QStringList{"rvideo setMute on", "WMP setMute on"}));
        QVERIFY(button->picture().toImage() != soundOnFace);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(fixture->player()->isSoundOn());
        // mid(2) skips the two entries from muting.
        QCOMPARE(log().mid(2), (QStringList{"rvideo setMute off", "WMP setMute off"}));
        QCOMPARE(button->picture().toImage(), soundOnFace);
    }

    void fitGoesToBothEngines()
    {
        auto *fit = fixture->player()->findChild<QCheckBox *>(QStringLiteral("chkStretch"));
        fit->click();
        // RealPlayer's two options, "own size" := not Fit and "scale to fit" := Fit, both
        // come down to the engine's one fit switch.
        QCOMPARE(log(), (QStringList{"WMP setFit on", "rvideo setFit on", "rvideo setFit on"}));
        log().clear();
        fit->click();
        QCOMPARE(log(), (QStringList{"WMP setFit off", "rvideo setFit off", "rvideo setFit off"}));
    }

    void fullScreenGoesToTheEngineOfTheLastPlay()
    {
        // Before any play the full-screen call goes to WMP.
        fixture->player()->butFullScreenClick();
        QCOMPARE(log(), QStringList{"WMP setFullScreen on"});

        fixture->player()->application().setCurrentStation({"Real", "rtsp://127.0.0.1/live.rm"});
        // Playing an rtsp station moves the target to rvideo.
        fixture->player()->butPlayClick();
        log().clear();
        fixture->player()->butFullScreenClick();
        QCOMPARE(log(), QStringList{"rvideo setFullScreen on"});
    }

    void fullScreenShowsTheVideoAreaAlone()
    {
        auto *panel = fixture->player()->findChild<QWidget *>(QStringLiteral("Panel1"));
        fixture->player()->butFullScreenClick();
        QVERIFY(fixture->player()->isFullScreen());
        // The panel is hidden so the video area fills the screen.
        QVERIFY(!panel->isVisible());

        QTest::keyClick(fixture->player(), Qt::Key_Escape);
        QCOMPARE(log().last(), QStringLiteral("WMP setFullScreen off"));
        QVERIFY(!fixture->player()->isFullScreen());
        QVERIFY(panel->isVisible());
    }

    // However full screen ends, the panel and the window as it was before come back, and no
    // engine is left thinking itself full screen.
    void everyWayOutOfFullScreenBringsThePanelBack_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"Escape", "double click", "tray and back", "tray PLAY on the other engine"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }

    void everyWayOutOfFullScreenBringsThePanelBack()
    {
        QFETCH(QString, way);
        auto *panel = fixture->player()->findChild<QWidget *>(QStringLiteral("Panel1"));
        // Maximized first, so the check below shows the window returns to its pre-full-screen
        // state, not just to normal.
        fixture->player()->showMaximized();
        fixture->player()->butFullScreenClick();
        QVERIFY(fixture->player()->isFullScreen());
        QVERIFY(!panel->isVisible());

        if (way == QLatin1String("Escape")) {
            QTest::keyClick(fixture->player(), Qt::Key_Escape);
        } else if (way == QLatin1String("double click")) {
            QTest::mouseDClick(fixture->player()->findChild<QWidget *>(QStringLiteral("WMP")), Qt::LeftButton);
        } else if (way == QLatin1String("tray and back")) {
            // The tray way: the title-button handler sends the window to the tray, c1Click brings
            // it back.
            fixture->player()->sSkinProvider1TitleButtons0MouseUp();
            fixture->player()->c1Click();
        } else {
            fixture->player()->application().setCurrentStation({"Real", "rtsp://127.0.0.1/live.rm"});
            // The tray's PLAY1 with a Real station switches playback to the other engine while in
            // full screen.
            fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("PLAY1"))->trigger();
            QVERIFY(fixture->player()->session().usesRealPlayer());
        }
        QVERIFY(fixture->player()->isVisible());
        QVERIFY(!fixture->player()->isFullScreen());
        QVERIFY(fixture->player()->isMaximized());
        QVERIFY(panel->isVisible());
        // Neither engine keeps its own full-screen flag.
        QVERIFY(!fixture->mediaPlayer().isFullScreen());
        QVERIFY(!fixture->realPlayer().isFullScreen());
    }

    void realPlayerLeavesFullScreenOnALeftClick()
    {
        fixture->player()->application().setCurrentStation({"Real", "rtsp://127.0.0.1/live.rm"});
        fixture->player()->butPlayClick();
        fixture->player()->butFullScreenClick();
        QVERIFY(fixture->player()->isFullScreen());
        auto *view = fixture->player()->findChild<QWidget *>(QStringLiteral("rvideo"));
        QTest::mouseClick(view, Qt::LeftButton);
        // On rvideo a left click while full screen leaves it.
        QCOMPARE(log().last(), QStringLiteral("rvideo setFullScreen off"));
        QVERIFY(!fixture->player()->isFullScreen());
        log().clear();
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY2(log().isEmpty(), "outside full screen a click asks nothing of the engine");
    }

    void fullScreenSwallowsItsErrors()
    {
        // The media player's setFullScreen is made to fail; no error dialog may appear.
        fixture->mediaPlayer().failOn = QStringLiteral("setFullScreen");
        fixture->player()->findChild<QPushButton *>(QStringLiteral("butFullScreen"))->click();
        QVERIFY(fixture->dialogs.shown.isEmpty());
    }

    void refusedVolumeIsReported()
    {
        // rvideo refuses setVolume: one dialog is shown, yet both calls are still made, WMP first.
        fixture->realPlayer().failOn = QStringLiteral("setVolume");
        fixture->player()->volumeGauge().setProgress(30);
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(log(), (QStringList{"WMP setVolume 30", "rvideo setVolume 30"}));
    }
};

QTEST_MAIN(TestVolumeAndView)
#include "test_volume_and_view.moc"
