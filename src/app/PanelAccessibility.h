#pragma once

// Screen readers see the panel's picture buttons as buttons they can press, the volume gauge
// as a slider with its value and range, and the status line as the window's status bar, which
// a screen reader reads on request; left to Qt's generic interfaces, the first two would be
// plain areas with nothing to do. Installed once, before the first panel is made.
void InstallPanelAccessibility();
