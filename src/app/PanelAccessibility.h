#pragma once

// Screen readers see the panel's picture buttons as buttons they can press and the volume
// gauge as a slider with its value and range; left to Qt's generic interface, both would be
// plain areas with nothing to do. Installed once, before the first panel is made.
void InstallPanelAccessibility();
