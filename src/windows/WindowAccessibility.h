#pragma once

// Screen readers take a window for a window only by its role: left to Qt, the program's own
// windows (plain widgets shown as windows) would be announced as unnamed fillers, and Orca
// would not say which window came up. Dialogs and menus keep Qt's own roles. Installed once,
// before the first window is shown.
void InstallWindowAccessibility();
