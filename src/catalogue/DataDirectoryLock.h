#pragma once

#include <QLockFile>
#include <QString>

// One writer per data directory. Every player writes its whole favourites and settings when
// it closes, so of two players on one folder the one that closes last would undo what the
// other saved. The first player takes the lock and writes; another one cannot take it while
// the first runs, and must then leave the files alone. A lock left by a player that ended
// without releasing it is taken over. A lock that cannot be made at all (a full disk, a
// folder that cannot be written) leaves the player running without writing, as a second
// player does, but it says why.
class DataDirectoryLock
{
public:
    explicit DataDirectoryLock(const QString &dataDirectory);
    DataDirectoryLock(const DataDirectoryLock &) = delete;
    DataDirectoryLock &operator=(const DataDirectoryLock &) = delete;

    // Whether this player may write into the directory.
    bool isHeld() const { return m_held; }
    // Why it may not, in a few words for the status line ("Another player uses this folder");
    // empty while it holds the lock.
    QString refusal() const;
    // The refusal of a lock that another player holds.
    static QString anotherPlayer();

private:
    QLockFile m_lock;
    bool m_held;
};
