#pragma once

// Waits at least the given time and then a random part of two of a radio server's block
// periods, so that the listener's actions fall at random moments of the server's rhythm.
// Icecast takes new listeners in only between two blocks of its source's stream, 87.5 ms
// apart at 128 kbit/s: a harness that acted at a fixed delay after the last sound it heard
// would meet the same moment of that rhythm in every round, a different one for each player.
void waitForActionMoment(int minimumMilliseconds);
