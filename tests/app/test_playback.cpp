#include "PictureButton.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TempDataDir.h"

#include <QTest>

// Play and Stop from the player window, with recording engines behind the seam.
class TestPlayback : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    PlayerTestSetup *engines = nullptr;
    TForm1 *player = nullptr;

    void playOnce(const QByteArray &link)
    {
        player->setCurrentStation("First", link);
        player->butPlayClick();
    }

private slots:
    void init()
    {
        dir = new TempDataDir;
        engines = new PlayerTestSetup;
        dialogs.shown.clear();
        player = new TForm1(engines->make(dir->path(), dialogs));
        engines->engineLog.clear();
    }

    void cleanup()
    {
        delete player;
        delete engines;
        delete dir;
    }

    // The panel names what plays, in the display's character set; which engine gets which
    // link, in which order, is the session's (tests/player).
    void playNamesTheStationOnThePanel()
    {
        player->setCurrentStation("Caf\xe9 FM", "http://127.0.0.1/live.mp3");
        player->butPlayClick();
        QCOMPARE(engines->engineLog.last(), QStringLiteral("WMP play"));
        QCOMPARE(player->playingText(), QStringLiteral("Actual Playing: Caf\u00e9 FM"));
    }

    void emptyLinkPlaysNothing()
    {
        player->butPlayClick();
        QVERIFY(engines->engineLog.isEmpty());
        QVERIFY(player->playingText().isEmpty());
    }

    void stopGoesToTheEngineOfTheLastPlay_data()
    {
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QString>("call");
        QTest::newRow("before any play") << QByteArray() << "WMP stop";
        QTest::newRow("after the Media Player") << QByteArray("http://127.0.0.1/x.mp3") << "WMP stop";
        QTest::newRow("after RealPlayer") << QByteArray("http://127.0.0.1/x.rm") << "rvideo stop";
    }

    void stopGoesToTheEngineOfTheLastPlay()
    {
        QFETCH(QByteArray, previous);
        QFETCH(QString, call);
        if (!previous.isEmpty())
            playOnce(previous);
        const QString playing = player->playingText();
        engines->engineLog.clear();
        player->butStopClick();
        QCOMPARE(engines->engineLog, QStringList{call});
        QCOMPARE(player->statusText(), QStringLiteral(" Status: Stopped."));
        QCOMPARE(player->playingText(), playing);
    }

    void refusedEngineCallIsShownAndAbandonsThePlay()
    {
        engines->mediaPlayer().failOn = QStringLiteral("play");
        playOnce("http://127.0.0.1/x.mp3");
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, RecordingDialogs::Shown::Error);
        QVERIFY(dialogs.shown[0].text.contains("play"));
        QVERIFY2(player->playingText().isEmpty(), "the rest of the play was abandoned");
    }

    void engineStatusReachesTheStatusLine()
    {
        engines->mediaPlayer().reportStatus(QStringLiteral("Buffering 40%"));
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Buffering 40%"));
        engines->realPlayer().reportStatus(QStringLiteral("Playing - Night Jazz"));
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Playing - Night Jazz"));
    }

    void playButtonStaysPressedUntilStop()
    {
        auto *button = player->findChild<PictureButton *>(QStringLiteral("butPlay"));
        const QImage normal = button->picture().toImage();
        playOnce("http://127.0.0.1/x.mp3");
        QVERIFY2(button->picture().toImage() != normal, "a play from the list keeps the pressed face");
        player->butStopClick();
        QCOMPARE(button->picture().toImage(), normal);

        player->show();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(engines->engineLog.last(), QStringLiteral("WMP play"));
        QCOMPARE(button->picture().toImage(), normal);
    }
};

QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
