#pragma once

#include <QLockFile>
#include <QString>

// One writer per data directory. Every player writes its whole favourites and settings when
// it closes, so of two players on one folder the one that closes last would undo what the
// other saved. The first player takes the lock and writes; another one cannot take it while
// the first runs, and must then leave the files alone. A lock left by a player that ended
// without releasing it is taken over.
class DataDirectoryLock
{
public:
    explicit DataDirectoryLock(const QString &dataDirectory);
    DataDirectoryLock(const DataDirectoryLock &) = delete;
    DataDirectoryLock &operator=(const DataDirectoryLock &) = delete;

    // Whether this player may write into the directory.
    bool isHeld() const { return m_held; }

private:
    QLockFile m_lock;
    bool m_held;
};
