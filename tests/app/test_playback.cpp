#include "PictureButton.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "TempDataDir.h"

#include <QTest>

// The order of engine calls of Play and Stop, with recording engines behind the seam.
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

    void play_data()
    {
        QTest::addColumn<QByteArray>("previous");  // link of an earlier play, or none
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("browserPages");

        const QStringList toMediaPlayer{"rvideo stop", "WMP show", "rvideo hide",
                                        "WMP setSource http://127.0.0.1/live.mp3", "WMP play"};
        QTest::newRow("plain link, first play") << QByteArray() << QByteArray("http://127.0.0.1/live.mp3")
                                                << toMediaPlayer << 0;
        QTest::newRow(".ram link") << QByteArray() << QByteArray("rtsp://127.0.0.1/a.ram")
                                   << QStringList{"WMP close", "rvideo show", "WMP hide",
                                                  "rvideo setSource rtsp://127.0.0.1/a.ram", "rvideo play"}
                                   << 0;
        QTest::newRow(".rm in the host name") << QByteArray() << QByteArray("rtsp://x.rm.example/live")
                                              << QStringList{"WMP close", "rvideo show", "WMP hide",
                                                             "rvideo setSource rtsp://x.rm.example/live", "rvideo play"}
                                              << 0;
        QTest::newRow("capital .RAM is not RealPlayer's")
            << QByteArray() << QByteArray("http://127.0.0.1/A.RAM")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource http://127.0.0.1/A.RAM", "WMP play"}
            << 0;
        QTest::newRow("# goes to the browser, then to the Media Player")
            << QByteArray() << QByteArray("http://127.0.0.1/page#top")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource http://127.0.0.1/page#top",
                           "WMP play"}
            << 1;
        QTest::newRow("# after a RealPlayer play stays with RealPlayer")
            << QByteArray("http://127.0.0.1/a.rm") << QByteArray("http://127.0.0.1/page#top")
            << QStringList{"WMP close", "rvideo show", "WMP hide", "rvideo setSource http://127.0.0.1/page#top",
                           "rvideo play"}
            << 1;
        QTest::newRow("# in a link that is no web address opens no browser")
            << QByteArray() << QByteArray("file:///etc/passwd#x")
            << QStringList{"rvideo stop", "WMP show", "rvideo hide", "WMP setSource file:///etc/passwd#x", "WMP play"}
            << 0;
    }

    void play()
    {
        QFETCH(QByteArray, previous);
        QFETCH(QByteArray, link);
        QFETCH(QStringList, calls);
        QFETCH(int, browserPages);

        if (!previous.isEmpty()) {
            playOnce(previous);
            engines->engineLog.clear();
        }
        player->setCurrentStation("Caf\xe9 FM", link);
        player->butPlayClick();
        QCOMPARE(engines->engineLog, calls);
        QCOMPARE(engines->browserPages.size(), browserPages);
        if (browserPages)
            QCOMPARE(engines->browserPages.first().toEncoded(), link);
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
