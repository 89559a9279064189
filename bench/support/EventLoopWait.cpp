/*
 * Checks ready() each millisecond inside a local event loop that a single-shot timer quits at the
 * deadline, then returns ready() checked once more.
 */
#include "EventLoopWait.h"

#include <QEventLoop>
#include <QTimer>

bool WaitFor(const std::function<bool()> &ready, int milliseconds)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (ready())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    if (!ready())
        loop.exec();
    return ready();
}
