#pragma once

#include "ButtonFaces.h"
#include "CatalogueFiles.h"
#include "CatalogueUpdateWindows.h"
#include "DataDirectoryLock.h"
#include "EngineError.h"
#include "FavouritesStore.h"
#include "FoundStation.h"
#include "MediaPlayerControls.h"
#include "PlayerSetup.h"
#include "PlayerWindowAccess.h"
#include "StreamRequests.h"

#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

class CatalogueUpdate;
class FindStationsWindow;
class RemotePlaylistFetch;
struct PlaylistReading;
class MediaEngine;
class PlayerExtras;
class TRealAudio;
class TWMP;
class VideoView;
class PictureButton;
class TfrmPlaylist;
class VolumeGauge;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class StatusNotifierPresence;

// The player window: the program's main window. It owns the current station, the two media
// engines, the status line and the tray menu, and creates the playlist window beside it.
class TForm1 : public QWidget, public PlayerWindowAccess, public CatalogueUpdateWindows, public MediaPlayerControls,
              public FoundStationPlayer
{
    Q_OBJECT

public:
    explicit TForm1(const PlayerSetup &setup);
    ~TForm1() override;

    TfrmPlaylist &playlist() { return *frmPlaylist; }
    FavouritesStore &favourites() { return m_favourites; }
    QString statusText() const;
    QString playingText() const;
    bool isFirstActivationDone() const { return firstActivationDone; }
    QByteArray currentName() const { return m_currentName; }
    QByteArray currentLink() const { return m_currentLink; }
    QMenu &trayMenu() { return *popTray; }
    CatalogueUpdate &catalogueUpdate() { return *m_update; }
    // Made when first needed: see TForm1Tray.cpp.
    QSystemTrayIcon &trayIcon();
    PlayerExtras &extras() { return *m_extras; }
    Dialogs *dialogs() const { return m_setup.dialogs; }
    // The status line as last set, without what the extras add to it.
    QString statusLine() const { return m_statusLine; }

    void setCurrentStation(const QByteArray &name, const QByteArray &link) override;
    void setStatusText(const QString &text) override;
    void setWindowsEnabled(bool enabled) override;
    void closeProgram() override;
    // Playback: the current station plays in the engine its link calls for.
    void butPlayClick() override;
    // A press on Play, a station picked in a list or the tray menu opened: the engine that
    // plays most links gets ready in the background.
    void prepareToPlay() override;
    void prepareToPlayLink(const QByteArray &link) override;
    void PlayWithRealPlayer();
    void PlayWithMediaPlayer();
    void butStopClick();
    void butAddtoFavClick();
    // Whether this player holds its data directory: a second one on the same folder only reads.
    bool writesDataDirectory() const { return m_dataLock.isHeld(); }

    // The "Find stations" window, made when it is first opened (TForm1Find.cpp).
    void openFindStations() override;
    FindStationsWindow *findStationsWindow() const { return m_findStations; }
    void playFoundStation(const FoundStation &station) override;
    bool addFoundStationToFavourites(const FoundStation &station) override;

    // Opening from outside the catalogue (TForm1Outside.cpp). The one entry point for a link
    // or a path given from outside: a stream plays at once, chosen between the engines by its
    // link as a catalogue station is; a playlist (local, or fetched within 1 MiB and 10 s)
    // plays its first entry under that entry's title; anything else is refused on the status
    // line. "Actual Playing:" shows the title when one is given, else the link. The station
    // becomes current: Add to favorites keeps it.
    void openFromOutside(const QByteArray &link, const QByteArray &title) override;
    void openUri(const QString &uri) override;
    bool usesRealPlayer() const { return useRealPlayer; }
    TWMP &mediaPlayer() { return *WMP; }
    TRealAudio &realPlayer() { return *rvideo; }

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

    // Navigation: Next and Previous move the selection of the active list, or pick a
    // random entry of it in random mode; they make the entry current but never play it.
    void butNextClick();
    void butPrevClick();
    void SelectRandomStation();
    void NEXT1Click();
    void PLAY1Click();
    void STOP1Click();
    void PREV1Click();
    void NEXT2Click();
    void PLAY2Click();
    void STOP2Click();
    void PREV2Click();
    void randomize1Click();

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
    VolumeGauge &volumeGauge() { return *Volume; }
    bool isSoundOn() const { return soundOn; }
    // Also the way out of full screen of the full-screen keys.
    void leaveFullScreen();

    // The desktop's media controls (TForm1MediaControls.cpp).
    bool isPlaying() const;
    PlayerActivity activity() const override;
    NowPlaying nowPlaying() const override;
    int volumePercent() const override;
    void setVolumePercent(int percent) override;
    void playStation() override;
    void stopStation() override;
    void nextStation() override;
    void previousStation() override;
    void bringUpWindows() override;
    void exitProgram() override;

signals:
    // The player window has closed; the program ends.
    void closed();
    // The current station, or the station playing, is another one now.
    void stationChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void connectFavourites();
    void connectRemotePlaylist();
    void openWaitingForActivation();
    void playFirstOfPlaylist(const QByteArray &link, const PlaylistReading &reading);
    void playOutsideStation(const QByteArray &name, const QByteArray &link);
    void buildVideoArea();
    void buildBottomPanel();
    void learnWindowFrame();
    void connectEngineEvents();
    void WMPStatusChange();
    void rvideoStateChange();
    void rvideoLButtonUp();
    void followFullScreen(bool fullScreen);
    void showPlaying();
    const MediaEngine &engineOfLastPlay() const;
    void showEngineError(const EngineError &error);
    template<typename Action>
    void guarded(Action action);
    void connectPictureButton(PictureButton *button, Face face, void (TForm1::*action)());
    void buildTrayMenu();
    void FormClose();
    void refreshTrayMenu();
    void hideToTray(Qt::WindowStates state);
    bool isTrayAvailable();
    void followTrayPresence(bool hosted);
    int activeList() const;
    void switchToList(Category category);
    void moveSelection(Category list, int row);
    void stepStation(int step);
    int drawRandom(int range);

    // The status line of a new window, until the catalogue is loaded or the update speaks.
    static QString ReadyStatus();

    PlayerSetup m_setup;
    DataDirectoryLock m_dataLock;
    // Outlives the playlist window, which shows it.
    FavouritesStore m_favourites;
    std::unique_ptr<TfrmPlaylist> frmPlaylist;
    std::unique_ptr<CatalogueUpdate> m_update;
    std::unique_ptr<RemotePlaylistFetch> m_remotePlaylist;
    // A link opened from outside before the first activation, with its title.
    std::optional<std::pair<QByteArray, QByteArray>> m_openedBeforeActivation;

    bool firstActivationDone = false;
    bool useRealPlayer = false;
    bool soundOn = true;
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
    QByteArray m_currentName;
    QByteArray m_currentLink;
    // The station of the last play, which goes on until it is stopped or fails.
    QByteArray m_playingName;
    QByteArray m_playingLink;
    // The referrer and user agent the current station is played with: a favourite's saved
    // ones, or those the finder gave the station it played. Only a change of the favourites
    // changes what is saved.
    StreamRequest m_currentRequest;
    FindStationsWindow *m_findStations = nullptr;
    // One seed for the whole run, never reseeded: every run draws the same sequence.
    quint32 m_randomSeed = 0;

    // The adapters are declared after their engines, so they go first.
    std::unique_ptr<MediaEngine> m_mediaPlayerEngine;
    std::unique_ptr<MediaEngine> m_realPlayerEngine;
    std::unique_ptr<TWMP> WMP;
    std::unique_ptr<TRealAudio> rvideo;
    // Uses the engines: it goes before them.
    std::unique_ptr<PlayerExtras> m_extras;
    QString m_statusLine;

    QWidget *videoArea = nullptr;
    VideoView *wmpView = nullptr;
    VideoView *rvideoView = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Playing = nullptr;
    PictureButton *butPrev = nullptr;
    PictureButton *butPlay = nullptr;
    PictureButton *butStop = nullptr;
    PictureButton *butNext = nullptr;
    PictureButton *butVol = nullptr;
    VolumeGauge *Volume = nullptr;
    QPushButton *butFullScreen = nullptr;
    QPushButton *butAddtoFav = nullptr;
    QPushButton *butPlaylist = nullptr;
    QLabel *Status = nullptr;
    QCheckBox *chkStretch = nullptr;

    QSystemTrayIcon *m_trayIcon = nullptr;
    StatusNotifierPresence *m_trayPresence = nullptr;
    // The icon went to a panel on the session bus, not to a tray of the X11 display.
    bool m_trayOnBus = false;
    QTimer *m_trayGone = nullptr;
    QMenu *popTray = nullptr;
    QAction *popPlaying = nullptr;
    QAction *randomize1 = nullptr;
};

// Every handler that calls an engine runs its work through this: an engine that refuses an
// operation abandons the rest of the handler, and its error is shown in the error box.
template<typename Action>
void TForm1::guarded(Action action)
{
    try {
        action();
    } catch (const EngineError &error) {
        showEngineError(error);
    }
}
