#include "PictureButton.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TempDataDir.h"
#include "VolumeGauge.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

// Volume, mute, fit and full screen as the player window sends them to its two engines,
// with recording engines behind the seam.
class TestVolumeAndView : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    PlayerTestSetup *engines = nullptr;
    TForm1 *player = nullptr;

    QStringList &log() { return engines->engineLog; }

private slots:
    void init()
    {
        dir = new TempDataDir;
        engines = new PlayerTestSetup;
        dialogs.shown.clear();
        player = new TForm1(engines->make(dir->path(), dialogs));
        player->show();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        log().clear();
    }

    void cleanup()
    {
        delete player;
        delete engines;
        delete dir;
    }

    // The gauge shows 100 without sending it: the Media Player side keeps its design volume
    // of 50, and the RealPlayer side its own, until the gauge first changes.
    void startsWithTheRealPlayerOptionsAndTheDesignVolume()
    {
        QCOMPARE(engines->realPlayer().calls,
                 (QStringList{"setOption osd-bar=no", "setOption audio-display=no", "setOption keepaspect=yes",
                              "setOption loop-file=no"}));
        QCOMPARE(engines->mediaPlayer().calls.filter("setVolume"), QStringList{"setVolume 50"});
        QCOMPARE(player->volumeGauge().progress(), 100);
        QVERIFY(player->isSoundOn());
    }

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
        VolumeGauge &gauge = player->volumeGauge();
        gauge.setProgress(50);
        log().clear();
        QTest::mousePress(&gauge, Qt::LeftButton, {}, QPoint(10, 6));
        QVERIFY2(log().isEmpty(), "a press without a move changes nothing");
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 6), gauge.mapToGlobal(QPointF(x, 6)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&gauge, &move);
        QTest::mouseRelease(&gauge, Qt::LeftButton, {}, QPoint(x, 6));
        QCOMPARE(gauge.progress(), volume);
        const QString value = QString::number(volume);
        QCOMPARE(log(), (QStringList{"WMP setVolume " + value, "rvideo setVolume " + value}));
    }

    void movingWithoutAPressOrToTheSameValueSendsNothing()
    {
        player->VolumeMouseMove(10);
        QCOMPARE(player->volumeGauge().progress(), 100);
        player->VolumeMouseDown();
        player->VolumeMouseMove(60);
        player->VolumeMouseUp();
        QVERIFY(log().isEmpty());
    }

    void muteTogglesBothEngines()
    {
        auto *button = player->findChild<PictureButton *>(QStringLiteral("butVol"));
        const QImage soundOnFace = button->picture().toImage();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!player->isSoundOn());
        QCOMPARE(log(), (QStringList{"rvideo setMute on", "WMP setMute on"}));
        QVERIFY(button->picture().toImage() != soundOnFace);

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(player->isSoundOn());
        QCOMPARE(log().mid(2), (QStringList{"rvideo setMute off", "WMP setMute off"}));
        QCOMPARE(button->picture().toImage(), soundOnFace);
    }

    void fitGoesToBothEngines()
    {
        auto *fit = player->findChild<QCheckBox *>(QStringLiteral("chkStretch"));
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
        player->butFullScreenClick();
        QCOMPARE(log(), QStringList{"WMP setFullScreen on"});

        player->setCurrentStation("Real", "rtsp://127.0.0.1/live.rm");
        player->butPlayClick();
        log().clear();
        player->butFullScreenClick();
        QCOMPARE(log(), QStringList{"rvideo setFullScreen on"});
    }

    void fullScreenShowsTheVideoAreaAlone()
    {
        auto *panel = player->findChild<QWidget *>(QStringLiteral("Panel1"));
        player->butFullScreenClick();
        QVERIFY(player->isFullScreen());
        QVERIFY(!panel->isVisible());

        QTest::keyClick(player, Qt::Key_Escape);
        QCOMPARE(log().last(), QStringLiteral("WMP setFullScreen off"));
        QVERIFY(!player->isFullScreen());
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
        auto *panel = player->findChild<QWidget *>(QStringLiteral("Panel1"));
        player->showMaximized();
        player->butFullScreenClick();
        QVERIFY(player->isFullScreen());
        QVERIFY(!panel->isVisible());

        if (way == QLatin1String("Escape")) {
            QTest::keyClick(player, Qt::Key_Escape);
        } else if (way == QLatin1String("double click")) {
            QTest::mouseDClick(player->findChild<QWidget *>(QStringLiteral("WMP")), Qt::LeftButton);
        } else if (way == QLatin1String("tray and back")) {
            player->sSkinProvider1TitleButtons0MouseUp();
            player->c1Click();
        } else {
            player->setCurrentStation("Real", "rtsp://127.0.0.1/live.rm");
            player->PLAY1Click();
            QVERIFY(player->session().usesRealPlayer());
        }
        QVERIFY(player->isVisible());
        QVERIFY(!player->isFullScreen());
        QVERIFY(player->isMaximized());
        QVERIFY(panel->isVisible());
        QVERIFY(!engines->mediaPlayer().isFullScreen());
        QVERIFY(!engines->realPlayer().isFullScreen());
    }

    void realPlayerLeavesFullScreenOnALeftClick()
    {
        player->setCurrentStation("Real", "rtsp://127.0.0.1/live.rm");
        player->butPlayClick();
        player->butFullScreenClick();
        QVERIFY(player->isFullScreen());
        auto *view = player->findChild<QWidget *>(QStringLiteral("rvideo"));
        QTest::mouseClick(view, Qt::LeftButton);
        QCOMPARE(log().last(), QStringLiteral("rvideo setFullScreen off"));
        QVERIFY(!player->isFullScreen());
        log().clear();
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY2(log().isEmpty(), "outside full screen a click asks nothing of the engine");
    }

    void fullScreenSwallowsItsErrors()
    {
        engines->mediaPlayer().failOn = QStringLiteral("setFullScreen");
        player->findChild<QPushButton *>(QStringLiteral("butFullScreen"))->click();
        QVERIFY(dialogs.shown.isEmpty());
    }

    void refusedVolumeIsReported()
    {
        engines->realPlayer().failOn = QStringLiteral("setVolume");
        player->volumeGauge().setProgress(30);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(log(), (QStringList{"WMP setVolume 30", "rvideo setVolume 30"}));
    }
};

QTEST_MAIN(TestVolumeAndView)
#include "test_volume_and_view.moc"
