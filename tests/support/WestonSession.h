#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <sys/types.h>

// A Wayland desktop of the test's own, as GNOME and KDE sessions are: weston on its headless
// back-end, drawing with OpenGL (Mesa's software renderer where there is no GPU), with
// XWayland for X11 programs and its screenshooter allowed. It lives in a runtime directory of
// its own, so it needs no XDG_RUNTIME_DIR from the caller.
//
// It starts in the constructor, before the program has a QApplication (whose platform must
// know the compositor). Every wait polls with a generous bound: a loaded machine is slow to
// start a compositor, never unable to.
class WestonSession
{
public:
    explicit WestonSession(QSize outputSize);
    ~WestonSession();
    WestonSession(const WestonSession &) = delete;
    WestonSession &operator=(const WestonSession &) = delete;

    // Empty when the compositor runs; otherwise why not, with the end of its log.
    QString error() const { return m_error; }
    QSize outputSize() const { return m_outputSize; }

    // Makes this process a client of the compositor: "wayland" for a native one, "xcb" for one
    // of XWayland (the X11 display that weston serves). Call before the QApplication exists.
    // False, with error() set, when the display is not there.
    bool becomeClient(const QByteArray &platform);

    // The whole output as the compositor shows it; a null image, with the reason in `why`,
    // when the screenshooter gave none. Needs the QApplication.
    QImage screenshot(QString *why) const;

private:
    QString logTail() const;
    QByteArray waitForX11Display();

    QSize m_outputSize;
    QByteArray m_directory;
    QByteArray m_runtimeDirectory;
    QByteArray m_socketName;
    pid_t m_pid = -1;
    QString m_error;
};
