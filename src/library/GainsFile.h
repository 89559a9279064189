#pragma once

#include "StationGains.h"

#include <QString>

// The learned gains of the stations last played, in a file of their own in the data directory,
// bounded on read and on write. Read at the first question; every change is written at once,
// atomically. A file larger than the bound (as an older version may have written it) gives
// its newest entries, and the next change writes it within the bound. A file that cannot be
// read, or is no regular file, is left as it is: nothing is written over it in this run.
class GainsFile
{
public:
    GainsFile(QString path, qsizetype capacity, bool writable);

    std::optional<StationGain> find(const QByteArray &link);
    // The station becomes the newest, also with the gain it had: a station heard every day is
    // the last to go. False when it could not be written (the gain is still known until the
    // player ends).
    bool keep(const QByteArray &link, const StationGain &gain);

private:
    void read();

    const QString m_path;
    const qsizetype m_capacity;
    bool m_writable;
    bool m_read = false;
    StationGains m_gains;
};
