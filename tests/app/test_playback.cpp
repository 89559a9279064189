/*
 * Drives the player window's Play and Stop through PlayerFixture, whose engine fakes append each
 * call they receive to engines.engineLog and whose dialogs keep what they showed. init opens a
 * fresh fixture and empties the log, and cleanup drops it, so no log entry or current station
 * carries from one test into the next. playOnce sets a current station and presses Play; the tests
 * then read the log, the panel texts and the Play button's picture.
 */
#include "PictureButton.h"
#include "PlayerFixture.h"

#include <QTest>

// Play and Stop from the player window, with recording engines behind the seam.
class TestPlayback : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for every test function and released by cleanup.
    std::unique_ptr<PlayerFixture> fixture;

    // The station name is fixed; the link's ending picks the engine, as the .mp3 and .rm rows of
    // the stop test show.
    void playOnce(const QByteArray &link)
    {
        fixture->player()->application().setCurrentStation({"First", link});
        fixture->player()->butPlayClick();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->open();
        // Cleared after open, so calls made while opening never count in a test's log.
        fixture->engines.engineLog.clear();
    }

    void cleanup() { fixture.reset(); }

    // The panel names what plays, in the display's character set; which engine gets which
    // link, in which order, is the session's (tests/fixture->player()).
    void playNamesTheStationOnThePanel()
    {
        fixture->player()->application().setCurrentStation({"Caf\xe9 FM", "http://127.0.0.1/live.mp3"});
        fixture->player()->butPlayClick();
        QCOMPARE(fixture->engines.engineLog.last(), QStringLiteral("WMP play"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Caf\u00e9 FM"));
    }

    void emptyLinkPlaysNothing()
    {
        // No station was set after init, so the link is empty: no engine call may follow and the
        // panel stays blank.
        fixture->player()->butPlayClick();
        QVERIFY(fixture->engines.engineLog.isEmpty());
        QVERIFY(fixture->player()->playingText().isEmpty());
    }

    void stopGoesToTheEngineOfTheLastPlay_data()
    {
        QTest::addColumn<QByteArray>("previous");
        QTest::addColumn<QString>("call");
        // With no earlier play, Stop is expected at the same engine as after an .mp3 link.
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
        // Kept from before Stop, to show that stopping leaves the panel text as the play left it.
        const QString playing = fixture->player()->playingText();
        // Emptied so the log holds Stop's calls alone, and the comparison asks for exactly one.
        fixture->engines.engineLog.clear();
        fixture->player()->butStopClick();
        QCOMPARE(fixture->engines.engineLog, QStringList{call});
        QCOMPARE(fixture->player()->statusText(), QStringLiteral(" Status: Stopped."));
        QCOMPARE(fixture->player()->playingText(), playing);
    }

    void refusedEngineCallIsShownAndAbandonsThePlay()
    {
        // failOn makes the fake refuse the call named play; one error dialog naming it must
        // follow, and no panel text.
        fixture->mediaPlayer().failOn = QStringLiteral("play");
        playOnce("http://127.0.0.1/x.mp3");
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].kind, RecordingDialogs::Shown::Error);
        QVERIFY(fixture->dialogs.shown[0].text.contains("play"));
        QVERIFY2(fixture->player()->playingText().isEmpty(), "the rest of the play was abandoned");
    }

    void engineStatusReachesTheStatusLine()
    {
        // Engine reports get two leading spaces before Status, while Stop's own line above has
        // one.
        fixture->mediaPlayer().reportStatus(QStringLiteral("Buffering 40%"));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Buffering 40%"));
        fixture->realPlayer().reportStatus(QStringLiteral("Playing - Night Jazz"));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Playing - Night Jazz"));
    }

    void playButtonStaysPressedUntilStop()
    {
        auto *button = fixture->player()->findChild<PictureButton *>(QStringLiteral("butPlay"));
        // Kept to compare later faces with the unpressed one.
        const QImage normal = button->picture().toImage();
        playOnce("http://127.0.0.1/x.mp3");
        QVERIFY2(button->picture().toImage() != normal, "a play from the list keeps the pressed face");
        fixture->player()->butStopClick();
        QCOMPARE(button->picture().toImage(), normal);

        // A real mouse click needs an exposed window, unlike the direct butPlayClick calls before
        // it.
        fixture->player()->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->player()));
        QTest::mouseClick(button, Qt::LeftButton);
        // The click reaches the engine, yet the button ends on its normal face, unlike a play from
        // the list.
        QCOMPARE(fixture->engines.engineLog.last(), QStringLiteral("WMP play"));
        QCOMPARE(button->picture().toImage(), normal);
    }
};

QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
