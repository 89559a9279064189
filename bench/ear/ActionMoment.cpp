/*
 * Sleeps the minimum plus 0 to 175 ms inclusive, drawn from one generator seeded once per process.
 */
#include "ActionMoment.h"

#include <chrono>
#include <random>
#include <thread>

void waitForActionMoment(int minimumMilliseconds)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> randomPart(0, 175);
    std::this_thread::sleep_for(std::chrono::milliseconds(minimumMilliseconds + randomPart(generator)));
}
