#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

struct xdo;

// Drives a program's windows on the X display as a user would, through xdotool's library
// (XTest): mouse clicks and keys at places in its windows. Each action that a measurement
// times returns the moment, on the monotonic clock, just before its timed event went out.
class DesktopDriver
{
public:
    using WindowId = unsigned long;

    DesktopDriver();
    ~DesktopDriver();
    DesktopDriver(const DesktopDriver &) = delete;
    DesktopDriver &operator=(const DesktopDriver &) = delete;

    bool isOpen() const { return m_xdo != nullptr; }

    // The visible window of the process whose name holds the text; waits up to the timeout
    // for one to show. 0 when none did.
    WindowId waitForWindow(pid_t pid, const char *name, int timeoutMilliseconds) const;
    // Every visible window of the process no larger than the size (a tray icon).
    std::vector<WindowId> smallWindows(pid_t pid, int largestSide) const;
    int windowHeight(WindowId window) const;

    void click(WindowId window, int x, int y, int button = 1) const;
    // Two clicks 60 ms apart; returns the moment of the second press.
    double doubleClick(WindowId window, int x, int y) const;
    // A click whose action runs on the release; returns the moment of the release.
    double clickTimedAtRelease(WindowId window, int x, int y) const;
    void key(const char *keys) const;
    // A key whose action runs on its press; returns the moment of the press.
    double keyTimedAtPress(const char *keys) const;
    void minimise(WindowId window) const;

private:
    void moveTo(WindowId window, int x, int y) const;

    xdo *m_xdo = nullptr;
};
