#pragma once

// A test given a display of its own starts the window manager beside it. A window shown
// before the manager runs may never learn its frame: true once a fresh window is framed,
// false when none was within 20 seconds.
bool WaitForWindowManager();
