#include "DesktopDriver.h"

#include "ProcessClock.h"

#include <chrono>
#include <thread>

extern "C" {
#include <xdo.h>
}

namespace {

// Windows come and go while they are searched; a window gone meanwhile is no reason to end.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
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

DesktopDriver::WindowId DesktopDriver::waitForWindow(pid_t pid, const char *namePattern, int timeoutMilliseconds) const
{
    xdo_search_t search{};
    search.winname = namePattern;
    search.pid = pid;
    search.only_visible = 1;
    search.max_depth = -1;
    search.require = xdo_search::SEARCH_ALL;
    search.searchmask = SEARCH_NAME | SEARCH_PID | SEARCH_ONLYVISIBLE;
    const double deadline = MonotonicMilliseconds() + timeoutMilliseconds;
    do {
        Window *windows = nullptr;
        unsigned int count = 0;
        xdo_search_windows(m_xdo, &search, &windows, &count);
        // Native child windows may carry the name too: the top-level window is the largest.
        WindowId found = 0;
        unsigned long largestArea = 0;
        for (unsigned int i = 0; i < count; ++i) {
            unsigned int width = 0;
            unsigned int height = 0;
            xdo_get_window_size(m_xdo, windows[i], &width, &height);
            if (width * height > largestArea) {
                largestArea = width * height;
                found = windows[i];
            }
        }
        free(windows);
        if (found)
            return found;
        pause(50);
    } while (MonotonicMilliseconds() < deadline);
    return 0;
}

std::vector<DesktopDriver::WindowId> DesktopDriver::smallWindows(pid_t pid, int largestSide) const
{
    xdo_search_t search{};
    search.pid = pid;
    search.only_visible = 1;
    search.max_depth = -1;
    search.require = xdo_search::SEARCH_ALL;
    search.searchmask = SEARCH_PID | SEARCH_ONLYVISIBLE;
    Window *windows = nullptr;
    unsigned int count = 0;
    xdo_search_windows(m_xdo, &search, &windows, &count);
    std::vector<WindowId> small;
    for (unsigned int i = 0; i < count; ++i) {
        unsigned int width = 0;
        unsigned int height = 0;
        xdo_get_window_size(m_xdo, windows[i], &width, &height);
        if (width >= 8 && height >= 8 && int(width) <= largestSide && int(height) <= largestSide)
            small.push_back(windows[i]);
    }
    free(windows);
    return small;
}

int DesktopDriver::windowHeight(WindowId window) const
{
    unsigned int width = 0;
    unsigned int height = 0;
    xdo_get_window_size(m_xdo, window, &width, &height);
    return int(height);
}

void DesktopDriver::moveTo(WindowId window, int x, int y) const
{
    xdo_move_mouse_relative_to_window(m_xdo, window, x, y);
    pause(30);
}

void DesktopDriver::click(WindowId window, int x, int y, int button) const
{
    moveTo(window, x, y);
    xdo_click_window(m_xdo, CURRENTWINDOW, button);
}

double DesktopDriver::doubleClick(WindowId window, int x, int y) const
{
    moveTo(window, x, y);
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
