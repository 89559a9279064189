/*
 * Drives the player's Record action end to end against a fake live stream source, which stands in
 * for the connection of the engine that plays stations. init writes a two-station radio catalogue,
 * points RecordFolder at a fresh folder, and starts the player with the fake given only to the
 * media player engine. The player must hand the fake a tap, and the tests then call the tap's
 * streamOpened, titleReceived, soundReceived and streamClosed directly, as a connection would.
 * Recording is toggled by tray item, context menu or the R key, and the files written are read
 * back to see where each piece of sound went under which title.
 */
#include "FileFaults.h"
#include "LiveStreamSource.h"
#include "LiveStreamTap.h"
#include "PictureBadges.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "PlayerMenu.h"
#include "PreferencesWindow.h"
#include "RecordControl.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QLabel>
#include <QTest>

#include <sys/stat.h>

#include <optional>

#include <thread>

namespace {

// The Media Player side's live streams as a test drives them: the test says whether the
// station comes through the player's own connection and feeds the tap as the connection would.
class FakeLiveStreams : public LiveStreamSource
{
public:
    // What playsOwnConnection reports; a test sets it to false for a station the tap never sees,
    // which must refuse to record.
    bool ownConnection = true;
    // Whatever tap the player installed last; cleanup expects it to be empty once the player has
    // been dropped.
    std::shared_ptr<LiveStreamTap> tap;

    bool playsOwnConnection() const override { return ownConnection; }
    void setLiveStreamTap(std::shared_ptr<LiveStreamTap> newTap) override { tap = std::move(newTap); }
};

} // namespace

// The "Record" action of the player: its tray item, context menu item and key, the status
// line and tooltip while it records, and the files of a station fed through the tap.
class TestRecordAction : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so each one gets a new fixture, a new folder and a started player.
    void init()
    {
        m_fixture = std::make_unique<PlayerFixture>();
        // The links point at port 9 on the loopback address; no test here needs them to answer,
        // since all sound comes through the tap.
        m_fixture->dir.writeRadioCatalogue({{"Radio Loopback", "http://127.0.0.1:9/live"}, {"Other", "http://127.0.0.1:9/other"}});
        // Recordings go under the fixture's own directory, not into the default music folder that
        // theDefaultFolderIsInTheMusicFolder checks.
        m_records = m_fixture->dir.filePath(QStringLiteral("records"));
        m_fixture->writeSettings("RecordFolder=" + m_records.toUtf8() + "\r\n");
        // m_streams is a member of the one test object, so without this reset a previous test's
        // ownConnection value and tap would carry over.
        m_streams = FakeLiveStreams();
        PlayerSetup setup = m_fixture->setup();
        // The fake is given only to the media player engine and null to any other engine, so only
        // that engine's stations can be tapped.
        setup.liveStreamSource = [this](MediaEngine &engine) {
            return &engine == &m_fixture->mediaPlayer() ? &m_streams : nullptr;
        };
        QVERIFY(m_fixture->start(setup)->isFirstActivationDone());
        // Every test feeds sound through this tap, so starting must have installed one.
        QVERIFY(m_streams.tap);
    }

    void cleanup()
    {
        // The player goes first, and it must take its tap back as it goes; the fixture is
        // destroyed only after that check.
        m_fixture->drop();
        QVERIFY(!m_streams.tap);
        m_fixture.reset();
    }

    void recordsWhatTheTapGets_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("tray menu") << "tray";
        QTest::newRow("context menu") << "context";
        QTest::newRow("key R") << "key";
    }

    // The titles split the sound as follows: "first part " arrives under a title that was already
    // running when recording began, so it goes to incomplete; "whole song" lies between two title
    // changes and is complete; "cut" is ended by the stop and is also incomplete.
    void recordsWhatTheTapGets()
    {
        QFETCH(QString, way);
        play(0);
        // The content type sets the extension (.mp3 in the checks below); the stream's name is
        // ignored here because a catalogue station keeps its catalogue name.
        m_streams.tap->streamOpened("audio/mpeg", "Loopback FM");
        m_streams.tap->titleReceived("Before - Start");
        m_fixture->mediaPlayer().reportStatus(QStringLiteral("Playing"));

        toggle(way);
        QVERIFY(m_fixture->player()->application().extras().recording().isRecording());
        // While recording, " - Recording" is appended to the status line and a second line is
        // added to the tray tooltip.
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing - Recording"));
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela\nRecording"));
        QVERIFY(trayAction(QStringLiteral("Record1"))->isChecked());
        const QLabel &badge = m_fixture->player()->application().extras().badges()->recordingBadge();
        QVERIFY(!badge.isHidden());
        QCOMPARE(badge.toolTip(), QStringLiteral("Recording into ") + m_records + QStringLiteral("/Radio Loopback"));
        // A status reported after recording started still gets the suffix.
        m_fixture->mediaPlayer().reportStatus(QStringLiteral("Playing - Artist - Song"));
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing - Artist - Song - Recording"));

        // Fed from a thread of its own, as the connection's worker feeds it.
        std::thread worker([tap = m_streams.tap] {
            tap->soundReceived("first part ");
            tap->titleReceived("Artist - Song");
            tap->soundReceived("whole song");
            tap->titleReceived("Next - One");
            tap->soundReceived("cut");
        });
        // Joined before the second toggle so that all the sound has been handed over before the
        // recording stops; otherwise what each file holds would depend on timing.
        worker.join();

        toggle(way);
        QVERIFY(!m_fixture->player()->application().extras().recording().isRecording());
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing - Artist - Song"));
        QCOMPARE(m_fixture->player()->trayIcon().toolTip(), QStringLiteral("Quillo Vela"));
        QVERIFY(badge.isHidden());
        QVERIFY(!trayAction(QStringLiteral("Record1"))->isChecked());
        // Stopping the recording leaves the station playing.
        QVERIFY(m_fixture->player()->session().isPlaying());

        // The station's folder takes its catalogue name, not the "Loopback FM" that the stream
        // gave.
        const QDir station(QDir(m_records).filePath(QStringLiteral("Radio Loopback")));
        QCOMPARE(read(station.filePath(QStringLiteral("incomplete/Before - Start.mp3"))), QByteArray("first part "));
        QCOMPARE(read(station.filePath(QStringLiteral("Artist - Song.mp3"))), QByteArray("whole song"));
        QCOMPARE(read(station.filePath(QStringLiteral("incomplete/Next - One.mp3"))), QByteArray("cut"));
    }

    // A link played from outside has no name but itself: the name its stream gives the station
    // names the folder (and the history and notifications, which read the same). A station of
    // the catalogue keeps its own.
    void theStationsNameNamesTheFolder_data()
    {
        QTest::addColumn<bool>("fromOutside");
        QTest::addColumn<QString>("streamName");
        QTest::addColumn<QString>("folder");
        QTest::newRow("link named by its stream") << true << "Loopback FM" << "Loopback FM";
        QTest::newRow("nameless link") << true << "" << "http:__127.0.0.1:9_outside";
        QTest::newRow("catalogue station") << false << "Loopback FM" << "Radio Loopback";
    }

    void theStationsNameNamesTheFolder()
    {
        QFETCH(bool, fromOutside);
        QFETCH(QString, streamName);
        QFETCH(QString, folder);
        // Reported before playing starts, so the name is there when the session begins.
        m_fixture->mediaPlayer().reportStreamStationName(streamName);
        if (fromOutside)
            m_fixture->player()->application().openFromOutside("http://127.0.0.1:9/outside", {});
        else
            play(0);
        QTRY_VERIFY(m_fixture->player()->session().isPlaying());
        // The session shows the bare link for a nameless link, which is why rows whose folder
        // starts with "http" expect the link itself.
        QCOMPARE(m_fixture->player()->session().nowPlaying().stationName, folder.startsWith(QStringLiteral("http")) ? "http://127.0.0.1:9/outside" : folder);
        toggle(QStringLiteral("tray"));
        m_streams.tap->streamOpened("audio/mpeg", streamName.toUtf8());
        m_streams.tap->soundReceived("sound");
        toggle(QStringLiteral("tray"));
        const QDir records(m_records);
        // Exactly one folder is made, so a stream name cannot add a second folder beside the one
        // chosen.
        QCOMPARE(records.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});
    }

    void notEveryStationCanBeRecorded_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("ownConnection");
        QTest::addColumn<QString>("status");
        // Two separate reasons for refusing: nothing is playing, or the playing station does not
        // come through the player's own connection.
        QTest::newRow("nothing plays") << false << true << "  Status: Play a station to record it";
        QTest::newRow("on the media library's own network") << true << false << "  Status: This station cannot be recorded";
    }

    void notEveryStationCanBeRecorded()
    {
        QFETCH(bool, playing);
        QFETCH(bool, ownConnection);
        QFETCH(QString, status);
        m_streams.ownConnection = ownConnection;
        if (playing)
            play(0);
        // Called directly rather than through a menu, so the refusal is checked apart from any UI
        // path.
        m_fixture->player()->application().extras().toggleRecording();
        QVERIFY(!m_fixture->player()->application().extras().recording().isRecording());
        QCOMPARE(m_fixture->player()->statusText(), status);
        QVERIFY(!trayAction(QStringLiteral("Record1"))->isChecked());
        // A refused recording creates nothing, not even the base folder.
        QVERIFY(!QDir(m_records).exists());
    }

    // Another station, Stop, or the end of the stream ends the recording of the one before.
    void endsWithItsStation_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("another station") << "play";
        QTest::newRow("Stop") << "stop";
        QTest::newRow("the stream ends") << "closed";
    }

    void endsWithItsStation()
    {
        QFETCH(QString, end);
        play(0);
        // An empty stream name, since a catalogue station uses its catalogue name.
        m_streams.tap->streamOpened("audio/mpeg", {});
        m_fixture->player()->application().extras().toggleRecording();
        QVERIFY(m_fixture->player()->application().extras().recording().isRecording());
        m_streams.tap->soundReceived("sound");
        if (end == QLatin1String("play"))
            play(1);
        else if (end == QLatin1String("stop")) {
            m_fixture->player()->butStopClick();
            // As the engine reports its stop.
            m_fixture->mediaPlayer().reportStatus(QStringLiteral("Stopped"));
        }
        else
            m_streams.tap->streamClosed();
        // Polled, since the end may reach the recording after the call returns.
        QTRY_VERIFY(!m_fixture->player()->statusText().endsWith(QStringLiteral(" - Recording")));
        QVERIFY(!m_fixture->player()->application().extras().recording().isRecording());
        // Another station ending it says so, and where the recording is.
        if (end == QLatin1String("play")) {
            // The first Playing status after switching stations carries the notice of the ended
            // recording and its folder.
            m_fixture->mediaPlayer().reportStatus(QStringLiteral("Playing"));
            QCOMPARE(m_fixture->player()->statusText(),
                     QStringLiteral("  Status: Playing - recording of Radio Loopback ended, kept in ") + m_records
                         + QStringLiteral("/Radio Loopback"));
        }
        QVERIFY(m_fixture->player()->application().extras().badges()->recordingBadge().isHidden());
        QVERIFY(!trayAction(QStringLiteral("Record1"))->isChecked());
        // Sound that arrives after the end must not be written: the folder still holds a single
        // file containing only "sound".
        m_streams.tap->soundReceived("after");
        const QDir station(QDir(m_records).filePath(QStringLiteral("Radio Loopback")));
        const QStringList files = station.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(read(station.filePath(files[0])), QByteArray("sound"));
    }

    // The folder cannot be written: the recording stops with the reason on the status line,
    // and the station plays on.
    void anUnwritableFolderStopsItButNotThePlayer()
    {
        // The station's folder is made beforehand and then set read-only, so that creating the
        // first file inside it fails.
        QVERIFY(QDir().mkpath(m_records + QStringLiteral("/Radio Loopback")));
        ::chmod(QFile::encodeName(m_records + QStringLiteral("/Radio Loopback")).constData(), 0555);
        play(0);
        m_streams.tap->streamOpened("audio/mpeg", {});
        m_fixture->player()->application().extras().toggleRecording();
        QVERIFY(m_fixture->player()->application().extras().recording().isRecording());
        {
            // Scoped around the write only: root ignores mode bits, so without this the write
            // would succeed.
            const WithoutRootPowers asAUser;
            std::thread worker([tap = m_streams.tap] { tap->soundReceived("sound"); });
            worker.join();
        }
        QTRY_VERIFY(m_fixture->player()->statusText().startsWith(QStringLiteral("  Status: Recording stopped: unable to write to ")
                                                      + m_records + QStringLiteral("/Radio Loopback")));
        QVERIFY(!m_fixture->player()->statusText().endsWith(QStringLiteral(" - Recording")));
        QVERIFY(!trayAction(QStringLiteral("Record1"))->isChecked());
        QVERIFY(m_fixture->player()->session().isPlaying());
        // The failed recording sent no stop to the engine.
        QVERIFY(!m_fixture->mediaPlayer().calls.contains(QStringLiteral("stop")));
    }

    void theDefaultFolderIsInTheMusicFolder_data()
    {
        // Computed while the variable is still as the run found it, so the unset, empty and
        // relative rows all expect the platform's usual music folder, and only an absolute value
        // is taken as given.
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        QTest::addColumn<std::optional<QByteArray>>("environment");
        QTest::addColumn<QString>("musicFolder");
        QTest::newRow("unset") << std::optional<QByteArray>() << standard;
        QTest::newRow("empty") << std::optional<QByteArray>("") << standard;
        QTest::newRow("relative") << std::optional<QByteArray>("Music") << standard;
        QTest::newRow("absolute") << std::optional<QByteArray>("/srv/shared music") << QStringLiteral("/srv/shared music");
    }

    void theDefaultFolderIsInTheMusicFolder()
    {
        QFETCH(std::optional<QByteArray>, environment);
        QFETCH(QString, musicFolder);
        // Keeps unset apart from set-but-empty, because the rows treat those two cases
        // differently.
        const std::optional<QByteArray> before = qEnvironmentVariableIsSet("XDG_MUSIC_DIR") ? std::optional(qgetenv("XDG_MUSIC_DIR")) : std::nullopt;
        const auto setMusicDir = [](const std::optional<QByteArray> &value) {
            if (value)
                qputenv("XDG_MUSIC_DIR", *value);
            else
                qunsetenv("XDG_MUSIC_DIR");
        };
        setMusicDir(environment);
        // QCOMPARE returns early on failure, and the guard restores the variable even then.
        const auto restore = qScopeGuard([&] { setMusicDir(before); });
        // An empty RecordFolder makes the base folder fall back to a subfolder of the music
        // folder.
        m_fixture->player()->application().settings().setText(RecordFolder, {});
        QCOMPARE(m_fixture->player()->application().extras().recording().baseFolder(), QDir(musicFolder).filePath(QStringLiteral("Quillo Vela")));
    }

    // A folder set in Preferences takes the next recording, with no restart.
    void recordsIntoTheFolderSetInPreferences()
    {
        const QString chosen = m_fixture->dir.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(chosen));
        m_fixture->player()->windowMenu().openPreferences();
        PreferencesWindow &preferences = *m_fixture->player()->windowMenu().preferencesWindow();
        // The field shows the folder that init wrote into the settings.
        QCOMPARE(preferences.findChild<QLineEdit *>(QStringLiteral("RecordFolder"))->text(), m_records);
        preferences.findChild<QLineEdit *>(QStringLiteral("RecordFolder"))->setText(chosen);
        QVERIFY(preferences.apply());

        play(0);
        m_streams.tap->streamOpened("audio/mpeg", "Loopback FM");
        m_streams.tap->titleReceived("Artist - Song");
        m_fixture->mediaPlayer().reportStatus(QStringLiteral("Playing"));
        toggle(QStringLiteral("context"));
        QVERIFY(m_fixture->player()->application().extras().recording().isRecording());
        m_streams.tap->soundReceived("sound");
        toggle(QStringLiteral("context"));

        QCOMPARE(read(QDir(chosen).filePath(QStringLiteral("Radio Loopback/incomplete/Artist - Song.mp3"))),
                 QByteArray("sound"));
        // The old folder was never created, because the recording went to the chosen one.
        QVERIFY(!QFileInfo::exists(m_records));
    }

private:
    // Selecting the row and calling SelectStation makes it the current station, and only then does
    // Play start it.
    void play(int row)
    {
        m_fixture->player()->playlist().setActivePage(RadioCategory);
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(row);
        m_fixture->player()->playlist().SelectStation(RadioCategory);
        m_fixture->player()->butPlayClick();
    }

    // Returns null when the tray menu has no action with that object name; callers check for this.
    QAction *trayAction(const QString &name)
    {
        for (QAction *action : m_fixture->player()->trayMenu().actions()) {
            if (action->objectName() == name)
                return action;
        }
        return nullptr;
    }

    // The three ways match the rows of recordsWhatTheTapGets; any way other than tray or context
    // is taken as the key.
    void toggle(const QString &way)
    {
        if (way == QLatin1String("tray")) {
            QVERIFY(trayAction(QStringLiteral("Record1")));
            trayAction(QStringLiteral("Record1"))->trigger();
        } else if (way == QLatin1String("context")) {
            QAction *record = nullptr;
            // If several actions are titled "Record", the last one is used.
            for (QAction *action : m_fixture->player()->windowMenu().actions()) {
                if (action->text() == QLatin1String("Record"))
                    record = action;
            }
            QVERIFY(record);
            record->trigger();
        } else {
            // The key only reaches the player once its window is active.
            m_fixture->player()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_fixture->player()));
            QTest::keyClick(m_fixture->player(), Qt::Key_R);
        }
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing file reads as "<missing>", so the comparison fails and prints something
        // readable.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared before m_fixture, so it is destroyed after the fixture and after the player that
    // held its address.
    FakeLiveStreams m_streams;
    std::unique_ptr<PlayerFixture> m_fixture;
    QString m_records;
};

QTEST_MAIN(TestRecordAction)
#include "test_record_action.moc"
