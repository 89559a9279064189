/*
 * Reads the process's status file and returns the number after the first line starting with field,
 * divided by 1024 from the kernel's kB: "VmRSS: 20480 kB" gives 20.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>

double ProcessStatusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}
