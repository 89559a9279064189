#pragma once

// Milliseconds on a monotonic clock, for marking moments in a harness.
double MonotonicMilliseconds();

// How long before now, in milliseconds, the kernel started this process (the exec of the
// program, before the dynamic loader and static initialisers ran). The kernel keeps the start
// in clock ticks, so this is exact to one tick (10 ms on most systems); -1 when unknown.
double MillisecondsSinceProcessStart();
