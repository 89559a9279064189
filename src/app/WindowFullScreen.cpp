/*
 * Saves the window's state and frame before going full screen, hides the panel, and on leaving
 * restores the panel and the saved state. m_before is set only while full screen is in force, and
 * m_shown records whether the window manager has shown the window full screen since. The other
 * queries report the saved values during that time.
 */
#include "WindowFullScreen.h"

#include <QWidget>

#include <utility>

WindowFullScreen::WindowFullScreen(QWidget &window, QWidget &panel)
    : m_window(window)
    , m_panel(panel)
{
}

// The video keeps its widget and its drawing context, so nothing restarts.
void WindowFullScreen::follow(bool fullScreen)
{
    if (fullScreen) {
        if (!m_before) {
            // FullScreen and Active are masked out, so restoring does not ask for full screen
            // again. Only the first call saves, so a repeated follow(true) keeps the bounds from
            // before.
            m_before = {m_window.windowState() & ~(Qt::WindowFullScreen | Qt::WindowActive), m_window.frameGeometry()};
            m_shown = false;
        }
        m_panel.hide();
        m_window.setWindowState(m_window.windowState() | Qt::WindowFullScreen);
        return;
    }
    if (!m_before)
        return;
    const Qt::WindowStates before = std::exchange(m_before, std::nullopt)->state;
    m_panel.show();
    m_window.setWindowState(before);
}

bool WindowFullScreen::endedByWindowManager()
{
    if (!m_before)
        return false;
    if (m_window.isFullScreen()) {
        m_shown = true;
        return false;
    }
    return m_shown && !m_window.isMinimized();
}

Qt::WindowStates WindowFullScreen::stateToComeBackIn(Qt::WindowStates now) const
{
    return m_before ? m_before->state : now;
}

QRect WindowFullScreen::boundsToKeep() const
{
    return m_before ? m_before->bounds : m_window.frameGeometry();
}
