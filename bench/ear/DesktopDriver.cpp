/*
 * Drives a process's windows through one xdo handle made in the constructor, which also installs a
 * process-wide X error handler that ignores every error. Windows are found by walking the whole X
 * window tree and keeping the viewable ones whose _NET_WM_PID equals the pid. Each pointer action
 * first moves the pointer to a spot relative to a window and waits a random moment, then presses
 * on CURRENTWINDOW, so the press lands wherever the pointer now is.
 */
#include "DesktopDriver.h"

#include "ActionMoment.h"
#include "ProcessClock.h"

#include <chrono>
#include <string>
#include <utility>
#include <thread>

extern "C" {
#include <xdo.h>
}

#include <X11/Xatom.h>

namespace {

// Windows come and go while they are searched; a window gone meanwhile is no reason to end.
int ignoreXError(Display *, XErrorEvent *)
{
    // Returning 0 lets the program go on; the failed request shows only in its call's result,
    // which windowsOf checks.
    return 0;
}

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The viewable windows of the process, with their names. xdotool's own search reads the
// windows' properties unchecked and crashes on a window that vanishes meanwhile.
std::vector<std::pair<Window, std::string>> windowsOf(Display *display, pid_t pid)
{
    // With only_if_exists set, None comes back when no client has made the atom, and then no
    // window matches.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    std::vector<std::pair<Window, std::string>> found;
    // A depth-first walk from the root with an explicit stack.
    std::vector<Window> pending{DefaultRootWindow(display)};
    while (!pending.empty()) {
        const Window window = pending.back();
        pending.pop_back();
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        // Children are queued before the pid check, so windows of the process that sit below
        // windows of other clients are still reached.
        if (XQueryTree(display, window, &root, &parent, &children, &count)) {
            pending.insert(pending.end(), children, children + count);
            if (children)
                XFree(children);
        }
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        // One 32-bit item is read; Xlib hands format-32 data back as longs, hence the cast.
        const bool hasPid = pidAtom != None
                            && XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                                  &items, &after, &data)
                                   == Success
                            && data && items == 1 && format == 32 && pid_t(*reinterpret_cast<long *>(data)) == pid;
        if (data)
            XFree(data);
        XWindowAttributes attributes{};
        if (!hasPid || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        char *name = nullptr;
        std::string text;
        // A window without a name is still listed, with empty text.
        if (XFetchName(display, window, &name) && name) {
            text = name;
            XFree(name);
        }
        found.emplace_back(window, text);
    }
    return found;
}

} // namespace

DesktopDriver::DesktopDriver()
    : m_xdo(xdo_new(nullptr))
{
    XSetErrorHandler(ignoreXError);
}

DesktopDriver::~DesktopDriver()
{
    if (m_xdo)
        xdo_free(m_xdo);
}

DesktopDriver::WindowId DesktopDriver::waitForWindow(pid_t pid, const char *name, int timeoutMilliseconds) const
{
    const double deadline = MonotonicMilliseconds() + timeoutMilliseconds;
    // The search runs at least once, even with a zero timeout.
    do {
        // Native child windows may carry the name too: the top-level window is the largest.
        WindowId found = 0;
        unsigned long largestArea = 0;
        for (const auto &[window, text] : windowsOf(m_xdo->xdpy, pid)) {
            if (text.find(name) == std::string::npos)
                continue;
            unsigned int width = 0;
            unsigned int height = 0;
            // A size that cannot be read stays 0 by 0, so its area never beats the starting 0 and
            // that window is never picked; on equal areas the first one stays.
            xdo_get_window_size(m_xdo, window, &width, &height);
            if (width * height > largestArea) {
                largestArea = width * height;
                found = window;
            }
        }
        if (found)
            return found;
        // Polls every 50 ms until the deadline.
        pause(50);
    } while (MonotonicMilliseconds() < deadline);
    return 0;
}

std::vector<DesktopDriver::WindowId> DesktopDriver::smallWindows(pid_t pid, int largestSide) const
{
    std::vector<WindowId> small;
    for (const auto &[window, text] : windowsOf(m_xdo->xdpy, pid)) {
        unsigned int width = 0;
        unsigned int height = 0;
        xdo_get_window_size(m_xdo, window, &width, &height);
        // Windows under 8 pixels on a side are left out; for example, with largestSide 32 a 22 by
        // 22 icon is kept and a 640 by 360 window is not.
        if (width >= 8 && height >= 8 && int(width) <= largestSide && int(height) <= largestSide)
            small.push_back(window);
    }
    return small;
}

int DesktopDriver::windowHeight(WindowId window) const
{
    unsigned int width = 0;
    unsigned int height = 0;
    xdo_get_window_size(m_xdo, window, &width, &height);
    return int(height);
}

// A hand's pointer settles on its target for a moment before the button goes down; the
// player sees it there as a user's player does.
void DesktopDriver::moveTo(WindowId window, int x, int y) const
{
    xdo_move_mouse_relative_to_window(m_xdo, window, x, y);
    waitForActionMoment(200);
}

void DesktopDriver::click(WindowId window, int x, int y, int button) const
{
    moveTo(window, x, y);
    // CURRENTWINDOW sends the click as input at the pointer's place, which moveTo has just set.
    xdo_click_window(m_xdo, CURRENTWINDOW, button);
}

double DesktopDriver::doubleClick(WindowId window, int x, int y) const
{
    moveTo(window, x, y);
    // First click: held 15 ms, then 60 ms pass before the second press.
    xdo_mouse_down(m_xdo, CURRENTWINDOW, 1);
    pause(15);
    xdo_mouse_up(m_xdo, CURRENTWINDOW, 1);
    pause(60);
    const double pressed = MonotonicMilliseconds();
    xdo_mouse_down(m_xdo, CURRENTWINDOW, 1);
    pause(15);
    xdo_mouse_up(m_xdo, CURRENTWINDOW, 1);
    return pressed;
}

double DesktopDriver::clickTimedAtRelease(WindowId window, int x, int y) const
{
    moveTo(window, x, y);
    xdo_mouse_down(m_xdo, CURRENTWINDOW, 1);
    pause(15);
    const double released = MonotonicMilliseconds();
    xdo_mouse_up(m_xdo, CURRENTWINDOW, 1);
    return released;
}

void DesktopDriver::key(const char *keys) const
{
    xdo_send_keysequence_window(m_xdo, CURRENTWINDOW, keys, 0);
    // The 60 ms pause spaces this key from whatever action follows.
    pause(60);
}

double DesktopDriver::keyTimedAtPress(const char *keys) const
{
    const double pressed = MonotonicMilliseconds();
    xdo_send_keysequence_window_down(m_xdo, CURRENTWINDOW, keys, 0);
    pause(15);
    xdo_send_keysequence_window_up(m_xdo, CURRENTWINDOW, keys, 0);
    return pressed;
}

void DesktopDriver::minimise(WindowId window) const
{
    xdo_minimize_window(m_xdo, window);
}
