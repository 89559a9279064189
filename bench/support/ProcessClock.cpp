#include "ProcessClock.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace {

double milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

double MonotonicMilliseconds()
{
    return milliseconds(CLOCK_MONOTONIC);
}

double MillisecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks; the fields are counted after it, and
    // the start time is field 22 of the line.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    constexpr int StartTimeField = 22 - 3;
    bool ok = false;
    const double startTicks = fields.size() > StartTimeField ? fields[StartTimeField].toDouble(&ok) : 0;
    if (!ok)
        return -1;
    const double startMilliseconds = startTicks * 1e3 / double(sysconf(_SC_CLK_TCK));
    return milliseconds(CLOCK_BOOTTIME) - startMilliseconds;
}
