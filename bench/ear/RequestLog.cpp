/*
 * Rereads the whole log every 20 ms for the first matching line stamped at or after the moment,
 * checking at least once, until the timeout counted from that moment has passed.
 */
#include "RequestLog.h"

#include "ProcessClock.h"

#include <QFile>

#include <chrono>
#include <thread>

RequestLog::RequestLog(QString path)
    : m_path(std::move(path))
{
}

double RequestLog::firstAfter(const QByteArray &kind, const QByteArray &path, double moment,
                              double timeoutMilliseconds) const
{
    if (m_path.isEmpty())
        return -1;
    do {
        QFile log(m_path);
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : log.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                // Lines without exactly three space-separated fields, such as the empty one after
                // the last newline, are skipped.
                if (fields.size() != 3 || fields[0] != kind || fields[1] != path)
                    continue;
                const double arrived = fields[2].toDouble();
                if (arrived >= moment)
                    return arrived;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (MonotonicMilliseconds() < moment + timeoutMilliseconds);
    return -1;
}
