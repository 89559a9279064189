#pragma once

#include "CatalogueFiles.h"
#include "CatalogueUpdateWindows.h"
#include "DataDirectoryLock.h"
#include "FoundStation.h"
#include "PlayerSettings.h"
#include "PlayerSetup.h"
#include "PlayerWindowAccess.h"
#include "StationLibrary.h"

#include <QWidget>

#include <memory>
#include <optional>

class CatalogueUpdate;
class FindStationsOpener;
class FindStationsWindow;
class LogoLoader;
class PlaybackSession;
class PlayerExtras;
class PlayerGuide;
class PlayerMenu;
class PlayerPanel;
class PlaylistSelection;
class TfrmPlaylist;
class TrayIcon;
class TrayMenu;
class VideoArea;
class VolumeGauge;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The player window: the program's main window. It shows what the playback session plays and
// passes it the listener's actions; it holds the status line and the tray menu, and creates
// the playlist window beside it.
class TForm1 : public QWidget, public PlayerWindowAccess, public CatalogueUpdateWindows, public FoundStationPlayer
{
    Q_OBJECT

public:
    explicit TForm1(const PlayerSetup &setup);
    ~TForm1() override;

    TfrmPlaylist &playlist() { return *frmPlaylist; }
    StationLibrary &library() { return m_library; }
    QString statusText() const;
    QString playingText() const;
    bool isFirstActivationDone() const { return firstActivationDone; }
    PlaybackSession &session() { return *m_session; }
    QByteArray currentName() const;
    QByteArray currentLink() const;
    QMenu &trayMenu();
    CatalogueUpdate &catalogueUpdate() { return *m_update; }
    // Made when first needed.
    QSystemTrayIcon &trayIcon();
    PlayerExtras &extras() { return *m_extras; }
    PlayerGuide &guide() { return *m_guide; }
    // Where the directories and the guides keep what they fetched.
    QString cacheFolder() const;
    // The window's right-click menu.
    PlayerMenu &windowMenu() { return *m_windowMenu; }
    const QString &dataDirectory() const { return m_setup.dataDirectory; }
    PlayerSettings &settings() { return m_settings; }
    Dialogs *dialogs() const { return m_setup.dialogs; }
    // The status line as last set, without what the extras add to it.
    QString statusLine() const { return m_statusLine; }

    void setCurrentStation(const Station &station) override;
    void setStatusText(const QString &text) override;
    void setWindowsEnabled(bool enabled) override;
    void closeProgram() override;
    // The buttons, keys and menu items hand their action to the session.
    void butPlayClick() override;
    void prepareToPlay() override;
    void prepareToPlayLink(const QByteArray &link) override;
    void butStopClick();
    void butAddtoFavClick();
    // Whether this player holds its data directory: a second one on the same folder only reads.
    bool writesDataDirectory() const { return m_dataLock.isHeld(); }
    // Why it does not, for the status line: another player, a full disk, a read-only folder.
    QString dataDirectoryRefusal() const { return m_dataLock.refusal(); }

    // The "Find stations" window, made when it is first opened (TForm1Find.cpp).
    void openFindStations() override;
    void openGuide() override;
    FindStationsWindow *findStationsWindow() const;
    void playFoundStation(const Station &station) override;
    bool addFoundStationToFavourites(const Station &station) override;

    // A link or a path from outside the catalogue: the session's way in for it.
    void openFromOutside(const QByteArray &link, const QByteArray &title) override;
    void openUri(const QString &uri);

    // Start-up and life cycle.
    void FormActivate();
    void LoadCatalogue();
    void LoadSettings();
    void SaveSettings();
    void butPlaylistClick();
    // Hides both windows to the notification area. There is no extra title-bar button on
    // this platform: minimising the player window does it when a tray exists.
    void sSkinProvider1TitleButtons0MouseUp();
    void c1Click();
    void Exit1Click();

    // Next and Previous move the selection of the active list, or pick a random entry of it
    // in random mode; they make the entry current but never play it.
    void butNextClick();
    void butPrevClick();
    void NEXT1Click();
    void PLAY1Click();
    void STOP1Click();
    void PREV1Click();
    void NEXT2Click();
    void PLAY2Click();
    void STOP2Click();
    void PREV2Click();
    void randomize1Click(bool random);

    // Volume and view.
    void VolumeMouseDown();
    void VolumeMouseMove(int x);
    void VolumeMouseUp();
    void VolumeChange();
    void butVolMouseDown();
    void butVolClick();
    void butVolMouseUp();
    void chkStretchClick();
    void butFullScreenClick();
    VolumeGauge &volumeGauge();
    bool isSoundOn() const;
    // Also the way out of full screen of the full-screen keys.
    void leaveFullScreen();

signals:
    // The player window has closed; the program ends.
    void closed();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void showPlaylistWindow();
    void connectFavourites();
    void buildVideoArea();
    void buildBottomPanel();
    void learnWindowFrame();
    void connectSession();
    // Logos: the one loader of the player, and the playing station's in the picture area and
    // the desktop's media controls.
    LogoLoader &logos();
    void connectPlayingLogo();
    void showPlayingLogo();
    void rvideoLButtonUp();
    void followFullScreen(bool fullScreen);
    void showPlaying();
    void buildTrayMenu();
    void FormClose();
    void hideToTray(Qt::WindowStates state);

    // The status line of a new window, until the catalogue is loaded or the update speaks.
    static QString ReadyStatus();

    PlayerSetup m_setup;
    DataDirectoryLock m_dataLock;
    PlayerSettings m_settings;
    // Outlives the playlist window, which shows it.
    StationLibrary m_library;
    std::unique_ptr<TfrmPlaylist> frmPlaylist;
    std::unique_ptr<CatalogueUpdate> m_update;
    std::unique_ptr<PlaylistSelection> m_lists;

    bool firstActivationDone = false;
    bool volumeDragging = false;
    // The player window's frame as the window manager drew it at the first activation: the
    // playlist window will be framed alike, and the player's minimum size counts it.
    QMargins m_windowFrame;
    // Set while the window is full screen: the state it goes back to, and its whole-window
    // bounds, which are saved as the window's own when the program closes in full screen.
    struct BeforeFullScreen {
        Qt::WindowStates state;
        QRect bounds;
    };
    std::optional<BeforeFullScreen> m_beforeFullScreen;
    // The window manager has shown the window full screen since it was asked to.
    bool m_fullScreenShown = false;
    // The state the window had when it went to the tray, and comes back in.
    Qt::WindowStates m_stateBeforeTray;
    FindStationsOpener *m_findStations = nullptr;
    LogoLoader *m_logos = nullptr;

    // The session reads the guides: they go after it.
    std::unique_ptr<PlayerGuide> m_guide;
    std::unique_ptr<PlaybackSession> m_session;
    // Uses the session's engines: it goes before them.
    std::unique_ptr<PlayerExtras> m_extras;
    QString m_statusLine;

    VideoArea *videoArea = nullptr;
    PlayerPanel *m_panel = nullptr;

    TrayIcon *m_tray = nullptr;
    TrayMenu *popTray = nullptr;
    PlayerMenu *m_windowMenu = nullptr;
};
