#pragma once

#include <functional>

// Runs the event loop until ready() holds or the time is up; false when it is up. The loop
// sleeps between events: a loop that spins would take a core from the engine's threads.
bool WaitFor(const std::function<bool()> &ready, int milliseconds);
