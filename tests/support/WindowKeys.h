#pragma once

#include <QKeySequence>
#include <QTest>
#include <QWidget>

// Presses a key in a window as a user does, into the control that has the focus there. Without
// a window manager, on a loaded machine, the display now and then drops a request for the
// focus: it is asked again rather than waited for in vain. False when the window never became
// active.
inline bool PressInWindow(QWidget *window, const QKeySequence &key)
{
    bool active = window->isActiveWindow();
    for (int attempt = 0; attempt < 4 && !active; ++attempt) {
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window);
    }
    if (!active)
        return false;
    QWidget *receiver = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(receiver, key[0].key(), key[0].keyboardModifiers());
    return true;
}
