/*
 * Drives the sleep timer of a playing player through its tray-menu actions and checks what
 * follows: the tray tooltip, the badge over the picture, the calls the media engine received and
 * the volume gauge. Each test gets a fresh PlayerFixture from init, where a radio station plays at
 * volume 80 and the recorded engine calls have been emptied, so every later call comes from the
 * timer or the test. Durations are picked by the object name of a tray action through choose,
 * which fails the test when no action has that name.
 */
#include "PictureBadges.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "VolumeGauge.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

// The sleep timer chosen from the tray menu, with minutes of a tenth of a second: the fade is
// read back from what the engine was told.
class TestSleepTimer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Radio Loopback", "http://127.0.0.1:9/live"}});
        PlayerSetup setup = m_fixture->setup();
        // With minutes of 100 ms, 15 minutes run out after about 1.5 s and 90 minutes after about
        // 9 s, and the waits in the tests are sized against these figures.
        setup.sleepTimer = {100ms, 500ms};
        QVERIFY(m_fixture->start(setup)->isFirstActivationDone());
        m_fixture->player()->playlist().setActivePage(RadioCategory);
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(0);
        m_fixture->player()->playlist().SelectStation(RadioCategory);
        m_fixture->player()->volumeGauge().setProgress(80);
        m_fixture->player()->butPlayClick();
        QVERIFY(m_fixture->player()->session().isPlaying());
        // Emptied after play began, so the list holds only what the timer causes and can be
        // compared whole.
        m_fixture->mediaPlayer().calls.clear();
    }

    void cleanup() { m_fixture.reset(); }

    // At the end the sound fades to nothing, the station stops as Stop stops it, and the
    // volume is back for the next play.
    void fadesStopsAndPutsTheVolumeBack()
    {
        choose(QStringLiteral("SleepTimer15"));
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela\nSleep timer: 15 min left"));
        // Fifteen scaled minutes plus the fade take a couple of seconds, and the 10 s timeout
        // leaves room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->player()->session().isPlaying(), 10000);

        const QStringList calls = m_fixture->mediaPlayer().calls;
        // Everything before the first stop must be fade steps, so stop at index 0 would mean no
        // fade at all.
        const qsizetype stop = calls.indexOf(QStringLiteral("stop"));
        QVERIFY(stop > 0);
        QList<int> fade;
        for (qsizetype i = 0; i < stop; ++i) {
            QVERIFY2(calls[i].startsWith(QStringLiteral("setVolume ")), qPrintable(calls[i]));
            // "setVolume " is 10 characters, so mid(10) leaves the number: "setVolume 37" gives
            // 37.
            fade.append(calls[i].mid(10).toInt());
        }
        QVERIFY(fade.size() >= 10);
        QVERIFY(fade.first() < 80);
        QCOMPARE(fade.last(), 0);
        QVERIFY(std::is_sorted(fade.rbegin(), fade.rend()));
        // Exactly one call follows stop, the volume set back to 80, so the next play starts at the
        // user's level.
        QCOMPARE(calls.mid(stop + 1), QStringList{"setVolume 80"});
        QCOMPARE(m_fixture->player()->volumeGauge().progress(), 80);
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral(" Status: Stopped."));
        QVERIFY(action(QStringLiteral("SleepTimer0"))->isChecked());
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela"));
    }

    void theTooltipCountsTheMinutesDown()
    {
        choose(QStringLiteral("SleepTimer30"));
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela\nSleep timer: 30 min left"));
        // The window says it too, over the picture.
        const QLabel &badge = m_fixture->player()->application().extras().badges()->sleepBadge();
        QVERIFY(!badge.isHidden());
        QCOMPARE(badge.text(), QStringLiteral("Sleep in 30 min"));
        QTRY_COMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela\nSleep timer: 29 min left"));
        QTRY_COMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela\nSleep timer: 28 min left"));
        choose(QStringLiteral("SleepTimer0"));
        QVERIFY(m_fixture->player()->application().extras().badges()->sleepBadge().isHidden());
    }

    void offCancels()
    {
        choose(QStringLiteral("SleepTimer15"));
        choose(QStringLiteral("SleepTimer0"));
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela"));
        // 2.5 s is well past the 1.5 s the cancelled 15 minutes would take, so a timer left
        // running would have stopped the station.
        QTest::qWait(2500);
        QVERIFY(m_fixture->player()->session().isPlaying());
        QCOMPARE(m_fixture->mediaPlayer().calls, QStringList());
    }

    // Cancelled while fading: the sound comes back at once.
    void cancellingTheFadeBringsTheVolumeBack()
    {
        // Started directly with one minute, only 100 ms at this scale, so the fade begins almost
        // at once.
        m_fixture->player()->application().extras().startSleepTimer(1);
        // Waits until the gauge has dropped from 80 to below 60, so the cancel lands while the
        // fade is under way.
        QTRY_VERIFY(m_fixture->player()->volumeGauge().progress() < 60);
        choose(QStringLiteral("SleepTimer0"));
        QCOMPARE(m_fixture->player()->volumeGauge().progress(), 80);
        QTest::qWait(700);
        QVERIFY(m_fixture->player()->session().isPlaying());
        QCOMPARE(m_fixture->mediaPlayer().calls.last(), QStringLiteral("setVolume 80"));
    }

    // Another choice starts the count again from now.
    void anotherChoiceReplacesTheFirst()
    {
        choose(QStringLiteral("SleepTimer15"));
        choose(QStringLiteral("SleepTimer90"));
        QVERIFY(action(QStringLiteral("SleepTimer90"))->isChecked());
        QVERIFY(!action(QStringLiteral("SleepTimer15"))->isChecked());
        // Two seconds are 20 scaled minutes: past the first choice's 15, short of the second's 90.
        QTest::qWait(2000);
        QVERIFY(m_fixture->player()->session().isPlaying());
        // 90 minus about 20 elapsed leaves about 70, so more than 60 shows the count restarted at
        // the second choice.
        QVERIFY(m_fixture->player()->application().extras().sleepTimer().minutesLeft() > 60);
        choose(QStringLiteral("SleepTimer0"));
    }

private:
    QAction *action(const QString &name)
    {
        return m_fixture->player()->trayMenu().findChild<QAction *>(name);
    }

    void choose(const QString &name)
    {
        QAction *choice = action(name);
        // A missing action fails the test and returns from choose only; the caller goes on to its
        // next check.
        QVERIFY2(choice, qPrintable(name));
        choice->trigger();
    }

    std::unique_ptr<PlayerFixture> m_fixture;
};

QTEST_MAIN(TestSleepTimer)
#include "test_sleep_timer.moc"
