#include "TForm1.h"

#include "PlayerMenu.h"
#include "TfrmPlaylist.h"
#include "TrayIcon.h"
#include "TrayMenu.h"
#include "WindowFullScreen.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>

void TForm1::buildTrayMenu()
{
    popTray = new TrayMenu(m_application, *this);
    connect(popTray, &TrayMenu::bringUpWanted, this, &TForm1::c1Click);
    connect(popTray, &TrayMenu::exitWanted, this, &TForm1::Exit1Click);
    m_tray = new TrayIcon(*popTray, this);
    connect(m_tray, &TrayIcon::lost, this, &TForm1::c1Click);
    connect(m_tray, &TrayIcon::clicked, this, &TForm1::c1Click);
    m_windowMenu = new PlayerMenu(m_application, *this, *popTray);
}

QSystemTrayIcon &TForm1::trayIcon()
{
    return m_tray->icon();
}

void TForm1::sSkinProvider1TitleButtons0MouseUp()
{
    hideToTray(windowState());
}

// The window comes back from the tray in the state it had, maximised or not; full screen ends
// on the way, giving the state from before it.
void TForm1::hideToTray(Qt::WindowStates state)
{
    state = m_fullScreen->stateToComeBackIn(state);
    leaveFullScreen();
    m_stateBeforeTray = state & ~(Qt::WindowMinimized | Qt::WindowActive);
    m_tray->icon().show();
    hide();
    frmPlaylist->hide();
}

void TForm1::c1Click()
{
    setWindowState((isVisible() ? windowState() : m_stateBeforeTray) & ~Qt::WindowMinimized);
    show();
    activateWindow();
    showPlaylistWindow();
    if (m_tray->isShown())
        m_tray->icon().hide();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window manager may end full screen by itself, with a key or a menu of its own.
    if (event->spontaneous() && m_fullScreen->endedByWindowManager())
        leaveFullScreen();
    // Windows are never hidden where no tray can bring them back: without one, minimising
    // stays an ordinary minimise. The state is taken now: a minimised window can lose its
    // maximised mark before it hides.
    if (isMinimized() && m_tray->isAvailable()) {
        const Qt::WindowStates state = windowState();
        QTimer::singleShot(0, this, [this, state] { hideToTray(state); });
    }
}

QMenu &TForm1::trayMenu()
{
    return *popTray;
}
