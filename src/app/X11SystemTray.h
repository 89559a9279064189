#pragma once

// True when the program runs on an X11 display whose screen has a system tray that embeds
// icons (the freedesktop.org system tray protocol): a tray manager owns the selection
// _NET_SYSTEM_TRAY_S<screen>. False on any other platform.
bool HasX11SystemTray();
