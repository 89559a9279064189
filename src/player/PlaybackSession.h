#pragma once

#include "CatalogueFiles.h"
#include "EngineError.h"
#include "GuideData.h"
#include "LinkWay.h"
#include "MediaEngine.h"
#include "MediaPlayerControls.h"
#include "PlaylistFile.h"
#include "SettingKeys.h"
#include "Station.h"
#include "TimeshiftState.h"

#include <QObject>
#include <QTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CastPlayback;
class Dialogs;
class GuideClock;
class GuideShelf;
class OnAirTitle;
class PlayerSettings;
class RemotePlaylistFetch;
class StationLevelling;
class StationLibrary;
class StationSelection;
class TRealAudio;
class TWMP;
class QUrl;


// What plays, apart from any window: the current station (what Play would play) and the
// station playing, the two engines, the volume, the moves through the lists and every way a
// play starts (the buttons, the lists, the tray, the desktop's media controls, links from
// outside, the finder). The windows call it and show what its signals tell.
class PlaybackSession : public QObject, public MediaPlayerControls
{
    Q_OBJECT

public:
    struct Setup {
        QString dataDirectory;
        // Only the player that holds its data directory writes in it.
        bool writesDataDirectory = false;
        // Where an engine that refuses an operation says why.
        Dialogs *dialogs = nullptr;
        std::function<std::unique_ptr<MediaEngine>(QObject *parent)> createEngine;
        // Hands a web address to the system's browser.
        std::function<void(const QUrl &)> openInBrowser;
        // What is known of each station (its requests, logo, guide channel and loudness), and
        // where the loudness learned is kept; without it, a station is what it carries.
        StationLibrary *library = nullptr;
        // A station kept ready is let go of this long after the listener's last action.
        int readyIdleMs = 60000;
        // The TV guides and their clock: what is on stands as the title of a station whose
        // stream gives none.
        const GuideShelf *guides = nullptr;
        GuideClock *guideClock = nullptr;
    };

    PlaybackSession(Setup setup, StationSelection &lists, QObject *parent = nullptr);
    ~PlaybackSession() override;

    const Station &current() const { return m_current; }
    // The station of the last play, which goes on until it is stopped or fails.
    const Station &playing() const { return m_playing; }
    // A station picked in a list, with every fact known of it.
    void setCurrentStation(const Station &station);

    TWMP &mediaPlayer() { return *m_wmp; }
    TRealAudio &realPlayer() { return *m_rvideo; }
    MediaEngine &mediaPlayerEngine() { return *m_mediaPlayerEngine; }
    MediaEngine &realPlayerEngine() { return *m_realPlayerEngine; }
    bool usesRealPlayer() const { return m_useRealPlayer; }
    const MediaEngine &engineOfLastPlay() const;
    MediaEngine &engineOfLastPlay();
    bool isPlaying() const;

    // The current station plays in the engine its link calls for, or on the device chosen.
    void play();
    void stop();

    // "Play on": the devices of the network, and the one the station plays on.
    CastPlayback &cast() { return *m_cast; }
    // The station plays on the device from now on (the current one starts there), or on this
    // computer again (what played on the device goes on here).
    void playOn(const QByteArray &deviceId);
    void playHere();
    // "Playing on NAME" while a device plays; empty otherwise.
    QString playingPlace() const;
    // A press on Play, a station picked in a list or the tray menu opened: the engine that
    // plays most links gets ready in the background.
    void prepareToPlay();
    // Only a link that Play would give the Media Player side is connected to ahead.
    void prepareToPlayLink(const QByteArray &link);

    // Next and Previous move the selection of the active list, wrapping at both ends, or pick
    // a random entry of it in random mode; they make the entry current but never play it.
    void selectNext();
    void selectPrevious();
    void selectRandom();
    // The tray's submenus work on their own list: when it has no selection, its second entry
    // is selected (by the program, so the current station stays what it was) and the other
    // lists lose theirs.
    void useList(Category list);

    // The one entry point for a link or a path given from outside: a stream plays at once; a
    // playlist (local, or fetched within 1 MiB and 10 s) plays its first entry under that
    // entry's title, and with two or more entries it becomes the library's opened list, its
    // first entry played selected there; anything else is refused on the status line. The
    // station becomes current: Add to favorites keeps it. Before takeLinksFromOutside() it waits.
    void openFromOutside(const QByteArray &link, const QByteArray &title);
    // A station of a directory plays as a station picked in a list does, with its facts;
    // only a playlist link takes the way of a link from outside.
    void playFoundStation(const Station &station);
    // The windows are up and the settings have made their station current: a link that came
    // from outside before now plays, or else, when asked to resume, the station of the last
    // run.
    void takeLinksFromOutside();

    // The settings the session plays by ("ResumeLast", "Levelling", "Prefetch",
    // "TimeshiftMinutes", "AudioDevice", the languages) are taken now and followed as they change
    // (PlaybackSessionSettings.cpp); the timeshift is kept under the cache folder.
    void followSettings(const PlayerSettings &settings, const QString &cacheFolder);
    // Play the last station at start; with it on, each station played is kept for the next run.
    bool resumesLast() const { return m_resumeLast; }
    void setResumeLast(bool resume);
    // The playing station's logo as a local file, which the desktop's media controls show.
    void setPlayingArt(const QString &file);
    // Keep the next station ready: the station the next move would play is connected to while
    // a live stream plays, for a switch heard at once.
    bool keepsNextReady() const { return m_keepNextReady; }
    void setKeepNextReady(bool ready);

    // Every station equally loud: a gain per station before the volume, which stays the user's.
    bool levels() const;
    void setLevelling(bool on);
    // The playing station's own gain up or down by whole dB, kept with it; the status line
    // tells the gain for a moment.
    void nudgeLoudness(int decibels);

    // Going back in time in what plays (PlaybackSessionTimeshift.cpp). Every engine keeps up
    // to that many minutes of a live station from its next play on, under the cache folder;
    // 0 keeps nothing. A move outside what is kept goes to its nearest end; STOP and PLAY keep
    // their meaning, and PLAY plays live.
    void setTimeshift(int minutes, const QString &cacheFolder);
    TimeshiftState timeshift() const;
    // Pauses what plays where it can be paused, and resumes it when paused.
    void togglePause();
    void moveBy(qint64 ms);
    void moveTo(qint64 positionMs);
    void backToLive();
    // Plays a programme of the channel from its archive (PlaybackSessionReplay.cpp), under the
    // programme's title; the current station stays the channel, and backToLive() plays it
    // live. A programme the archive cannot give is refused on the status line.
    void playReplay(const Station &channel, const GuideProgramme &programme);
    // The channel whose archive plays; nothing while no replay plays.
    const std::optional<Station> &replayOf() const { return m_replayOf; }

    // The device's own while one is chosen.
    int volume() const;
    // The sound output both engines play on ("AudioDevice"); empty for the system's default.
    // One the system no longer has gives way to the default at the next play, and the status
    // line says so.
    QList<SoundDevice> soundOutputs() const;
    const QByteArray &soundOutput() const { return m_soundOutput; }
    void setSoundOutput(const QByteArray &name);
    // The sound and subtitle tracks of what plays, and a choice among them for this station.
    QList<MediaTrack> tracks() const;
    void chooseTrack(MediaTrack::Kind kind, int id);
    // Languages a new station's sound and subtitles are chosen in, in order of preference
    // ("pl,en"; "AudioLanguages", "SubtitleLanguages"). Without subtitle languages no subtitles
    // are shown until chosen.
    void setPreferredLanguages(const QByteArray &audio, const QByteArray &subtitles);
    // Clamped to 0..100; given to both engines when it changes, or to the device chosen.
    void setVolume(int percent);
    bool isSoundOn() const;
    void toggleSound();

    // The desktop's media controls.
    PlayerActivity activity() const override;
    NowPlaying nowPlaying() const override;
    int volumePercent() const override { return volume(); }
    void setVolumePercent(int percent) override { setVolume(percent); }
    void playStation() override;
    void stopStation() override { stop(); }
    MediaPosition position() const override;
    void pausePlaying() override;
    void resumePlaying() override;
    void seekBy(qint64 ms) override { moveBy(ms); }
    void seekTo(qint64 positionMs) override { moveTo(positionMs); }
    // A keyboard's Next and Previous keys switch what plays, as every desktop player does;
    // stopped, they only select, as NEXT and PREV do.
    void nextStation() override;
    void previousStation() override;
    void bringUpWindows() override { emit windowsWanted(); }
    void openUri(const QString &uri) override { openFromOutside(uri.toUtf8(), {}); }
    void exitProgram() override { emit exitWanted(); }

    // Runs an engine operation: one that the engine refuses abandons the rest, and its error
    // is shown in the error box.
    template<typename Action>
    void guarded(Action action);

signals:
    void statusChanged(const QString &statusLine);
    // A play is being set up: Play shows its pressed face before the engines take their time.
    void playStarting();
    // A device was chosen to play on, or this computer again.
    void placeChanged();
    // The engines have been given the station: the window names what plays.
    void playStarted();
    void stopped();
    // The current station, or the station playing, is another one now.
    void stationChanged();
    // The station playing took the name its stream gives it: the window names it anew.
    void playingRenamed();
    // The playing station's logo arrived or went.
    void playingArtChanged();
    // The guide's programme on the station playing is another one now.
    void programmeChanged();
    // A playlist from outside was read: its guides and its stations' guide ids are known.
    void playlistRead(const PlaylistReading &reading);
    void volumeChanged(int percent);
    // timeshift() changed: a pause, a resume, a move, or what is kept moved on.
    void timeshiftChanged();
    // A link from outside plays: the windows come up and to the front.
    void windowsWanted();
    void exitWanted();

private:
    void takeSetting(const PlayerSettings &settings, Setting key, const QString &cacheFolder);
    void connectEngines();
    void connectCast();
    void start(Station station);
    void playOnDevice();
    void stopEngines();
    void useSoundOutput(const QByteArray &name);
    void checkSoundOutput();
    void playOutsideStation(Station station);
    void takeStreamsOwnName(const MediaEngine &engine);
    void playFirstOfPlaylist(const QByteArray &link, const PlaylistReading &reading);
    void playFirstOfOpenedList();
    void playWithRealPlayer();
    void playWithMediaPlayer();
    void keepLastStation();
    void setStatus(const QString &sentence);
    void setEngineStatus(const QString &engineStatus);
    QString programmeOnAir() const;
    // What the library knows of a link; only the link without one.
    Station knownStation(const QByteArray &link) const;
    // The station's own facts first, then the library's.
    Station withKnownFacts(const Station &station) const;
    int activeList() const;
    void moveSelection(Category list, int row);
    void stepStation(int step);
    void moveFromMediaKey(void (PlaybackSession::*select)());
    int drawRandom(int range);
    void showEngineError(const EngineError &error);
    void noteAction();
    void pointAt(const QByteArray &link);
    void refreshReady();
    void dropReadyStation();
    QByteArray readyCandidate() const;

    Setup m_setup;
    StationSelection &m_lists;
    Station m_current;
    Station m_playing;
    std::optional<Station> m_replayOf;
    bool m_useRealPlayer = false;
    bool m_takingLinks = false;
    bool m_resumeLast = false;
    bool m_keepNextReady = false;
    bool m_watchesMeteredNetwork = false;
    bool m_playingOwnConnection = false;
    int m_lastStep = +1;
    QByteArray m_readyLink;  // as asked of the engine
    // A list entry the pointer rests on replaces the neighbour as the ready station: the list
    // tells of a rest of 150 ms, and 150 ms more make it one.
    static constexpr int PointedReadyMs = 150;
    QTimer m_pointerRest;
    QByteArray m_pointed;
    QByteArray m_pointedReady;
    QTimer m_readyIdle;
    QString m_playingArt;
    // A link opened from outside before the windows were up, with its title.
    std::optional<std::pair<QByteArray, QByteArray>> m_openedEarly;
    // The gauge starts full without telling the engines, which keep their own start volume.
    int m_volume = 100;
    bool m_soundOn = true;
    QByteArray m_soundOutput;
    bool m_soundOutputMissing = false;
    // One seed for the whole run, never reseeded: every run draws the same sequence.
    quint32 m_randomSeed = 0;

    // The adapters are declared after their engines, so they go first.
    std::unique_ptr<MediaEngine> m_mediaPlayerEngine;
    std::unique_ptr<MediaEngine> m_realPlayerEngine;
    std::unique_ptr<TWMP> m_wmp;
    std::unique_ptr<TRealAudio> m_rvideo;
    std::unique_ptr<RemotePlaylistFetch> m_remotePlaylist;
    // Goes before the engines it drives.
    std::unique_ptr<StationLevelling> m_levelling;
    std::unique_ptr<OnAirTitle> m_onAir;
    std::unique_ptr<CastPlayback> m_cast;
};

template<typename Action>
void PlaybackSession::guarded(Action action)
{
    try {
        action();
    } catch (const EngineError &error) {
        showEngineError(error);
    }
}
