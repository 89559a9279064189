/*
 * Asks the X server, over Qt's xcb connection, whether any client owns the system tray selection
 * for the screen named in DISPLAY. Without an X11 native interface it answers false at once. Each
 * xcb reply is released with std::free through a unique_ptr.
 */
#include "X11SystemTray.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The screen part of the display name, ":0.1", as the X library reads it; 0 without one.
int screenOfDisplay()
{
    const char *display = std::getenv("DISPLAY");
    const char *colon = display ? std::strrchr(display, ':') : nullptr;
    const char *dot = colon ? std::strchr(colon, '.') : nullptr;
    // With DISPLAY ":0.1" the text after the dot gives screen 1; ":0" or an unset DISPLAY gives 0.
    return dot ? std::atoi(dot + 1) : 0;
}

} // namespace

bool HasX11SystemTray()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenOfDisplay());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, selection.size(), selection.constData()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
