#pragma once

#include "CatalogueUpdateWindows.h"
#include "DataDirectoryLock.h"
#include "FoundStation.h"
#include "PlayerSettings.h"
#include "PlayerSetup.h"
#include "PlayerWindowAccess.h"
#include "StationLibrary.h"

#include <QObject>

#include <memory>

class CatalogueUpdate;
class Dialogs;
class FindStationsOpener;
class FindStationsWindow;
class LogoLoader;
class PlaybackSession;
class PlayerExtras;
class PlayerGuide;
class PlaylistSelection;
class TForm1;
class TfrmPlaylist;

// The program's parts and their wiring: it makes the settings, the station library, the
// guides, the playback session, the extras and the catalogue update, then the two windows that
// show them, and hands each part what it uses. The windows do not know each other's parts:
// what the playlist window, the catalogue update and the finder ask of "the player" is asked
// of this object, which passes it to the part it concerns.
class PlayerApplication : public QObject,
                          public PlayerWindowAccess,
                          public CatalogueUpdateWindows,
                          public FoundStationPlayer
{
    Q_OBJECT

public:
    explicit PlayerApplication(const PlayerSetup &setup);
    ~PlayerApplication() override;

    TForm1 &playerWindow() { return *m_window; }
    TfrmPlaylist &playlist() { return *m_playlist; }
    StationLibrary &library() { return m_library; }
    PlaybackSession &session() { return *m_session; }
    PlayerGuide &guide() { return *m_guide; }
    PlayerExtras &extras() { return *m_extras; }
    CatalogueUpdate &catalogueUpdate() { return *m_update; }
    PlayerSettings &settings() { return m_settings; }
    Dialogs &dialogs() const { return *m_setup.dialogs; }
    const PlayerSetup &setup() const { return m_setup; }
    const QString &dataDirectory() const { return m_setup.dataDirectory; }
    // Whether this player holds its data directory: a second one on the same folder only reads.
    bool writesDataDirectory() const { return m_dataLock.isHeld(); }
    // Why it does not, for the status line: another player, a full disk, a read-only folder.
    QString dataDirectoryRefusal() const { return m_dataLock.refusal(); }
    // Where the directories, the guides and the logos keep what they fetched.
    QString cacheFolder() const;
    // The one loader of logos, for the lists, the finder and the playing station; made on
    // first use.
    LogoLoader &logos();
    // The "Find stations" window, once it has been opened.
    FindStationsWindow *findStationsWindow() const;

    // The first activation of the player window: the catalogue, the settings and the
    // favourites are read, and the guide follows its sources from then on.
    void LoadCatalogue();
    void LoadSettings();
    bool isStarted() const { return m_started; }
    // Writes what was set during the run: the favourites always, the settings when they were
    // read whole.
    void SaveSettings();
    // The player window closes: nothing plays on, and what a started player holds is saved.
    void FormClose();

    void addCurrentToFavourites();

    void setCurrentStation(const Station &station) override;
    void setStatusText(const QString &text) override;
    void butPlayClick() override;
    void prepareToPlay() override;
    void prepareToPlayLink(const QByteArray &link) override;
    void openFromOutside(const QByteArray &link, const QByteArray &title) override;
    void openFindStations() override;
    void openGuide() override;
    void setWindowsEnabled(bool enabled) override;
    void closeProgram() override;
    void playFoundStation(const Station &station) override;
    bool addFoundStationToFavourites(const Station &station) override;

private:
    void connectFavourites();
    void startUpdate();
    void showPlayingLogo();

    PlayerSetup m_setup;
    DataDirectoryLock m_dataLock;
    PlayerSettings m_settings;
    // Outlives the windows, which show it.
    StationLibrary m_library;
    std::unique_ptr<TfrmPlaylist> m_playlist;
    std::unique_ptr<PlaylistSelection> m_lists;
    // The session reads the guides: they go after it.
    std::unique_ptr<PlayerGuide> m_guide;
    std::unique_ptr<PlaybackSession> m_session;
    // Use the session's engines: they go before them.
    std::unique_ptr<PlayerExtras> m_extras;
    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<CatalogueUpdate> m_update;
    FindStationsOpener *m_findStations = nullptr;
    LogoLoader *m_logos = nullptr;
    bool m_started = false;
};
