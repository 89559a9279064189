#pragma once

#include <QWidget>

#include <memory>

class PlaybackSession;
class PlayerApplication;
class PlayerMenu;
class PlayerPanel;
class PlayerSettings;
class QMenu;
class QSystemTrayIcon;
class TfrmPlaylist;
class TrayIcon;
class TrayMenu;
class VideoArea;
class VolumeGauge;
class WindowFullScreen;

// The player window: the program's main window. It shows what the playback session plays and
// passes it the listener's actions; it holds the status line, the picture and the tray menu,
// and keeps where both windows stand. The application makes it and gives it its parts.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(PlayerApplication &application);
    ~TForm1() override;

    PlayerApplication &application() { return m_application; }
    TfrmPlaylist &playlist() { return *frmPlaylist; }
    PlaybackSession &session() { return *m_session; }
    QString statusText() const;
    QString playingText() const;
    bool isFirstActivationDone() const;
    QMenu &trayMenu();
    // Made when first needed.
    QSystemTrayIcon &trayIcon();
    // The window's right-click menu.
    PlayerMenu &windowMenu() { return *m_windowMenu; }
    // The status line as last set, without what the extras add to it.
    QString statusLine() const { return m_statusLine; }
    // The status line of a new window, until the catalogue is loaded or the update speaks.
    static QString ReadyStatus();

    void setStatusText(const QString &text);
    // The playing station's logo, or what stands for it, under the picture's caption.
    void showLogo(const QImage &logo, const QString &caption);
    // Where both windows stood, their lists' pages and selections and the picture's stretch:
    // restored at the first activation, kept for the settings at the close.
    void restorePlaces(const PlayerSettings &settings);
    void keepPlaces(PlayerSettings &settings) const;

    // The buttons, keys and menu items hand their action to the session.
    void butPlayClick();
    void butStopClick();
    void butAddtoFavClick();

    // Start-up and life cycle.
    void FormActivate();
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
    void showPlaylistWindow();
    void buildVideoArea();
    void buildBottomPanel();
    void learnWindowFrame();
    void connectSession();
    void rvideoLButtonUp();
    void showPlaying();
    void buildTrayMenu();
    void hideToTray(Qt::WindowStates state);

    PlayerApplication &m_application;
    PlaybackSession *m_session;
    TfrmPlaylist *frmPlaylist;

    bool volumeDragging = false;
    // The player window's frame as the window manager drew it at the first activation: the
    // playlist window will be framed alike, and the player's minimum size counts it.
    QMargins m_windowFrame;
    std::unique_ptr<WindowFullScreen> m_fullScreen;
    // The state the window had when it went to the tray, and comes back in.
    Qt::WindowStates m_stateBeforeTray;
    QString m_statusLine;

    VideoArea *videoArea = nullptr;
    PlayerPanel *m_panel = nullptr;

    TrayIcon *m_tray = nullptr;
    TrayMenu *popTray = nullptr;
    PlayerMenu *m_windowMenu = nullptr;
};
