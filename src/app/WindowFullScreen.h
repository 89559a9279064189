#pragma once

#include <QRect>

#include <optional>

class QWidget;

// Full screen of the player window: the picture alone fills the screen, its panel put away.
// The window comes back in the state it had, and the bounds it had before are the ones it keeps
// for the next start.
class WindowFullScreen
{
public:
    WindowFullScreen(QWidget &window, QWidget &panel);

    // The picture went full screen, or left it.
    void follow(bool fullScreen);
    // The window's state changed by the window manager's own doing: true when that ended full
    // screen. On the way in a window manager may report the states it passes through: only
    // once it has shown the window full screen does a report without full screen end it.
    bool endedByWindowManager();
    // The state the window comes back in: the one from before full screen, or this one.
    Qt::WindowStates stateToComeBackIn(Qt::WindowStates now) const;
    // The window's whole bounds as they are kept for the next start.
    QRect boundsToKeep() const;

private:
    QWidget &m_window;
    QWidget &m_panel;
    // Set while the window is full screen: the state it goes back to, and its whole-window
    // bounds.
    struct Before {
        Qt::WindowStates state;
        QRect bounds;
    };
    std::optional<Before> m_before;
    // The window manager has shown the window full screen since it was asked to.
    bool m_shown = false;
};
