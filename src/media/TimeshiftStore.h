#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

// What a live station sent while it played, kept so that it can be paused and moved in: its
// bytes as the player's own connection hands them to libmpv (the metadata taken out), with
// the time each came and the titles it sent. At most a window of time is kept, the oldest
// dropped first: the newest bytes in memory, the older ones in a file of the cache folder.
//
// The file has no name: it goes when the store goes (a station change, the end of the
// program), and with the process when it crashes. Where the file system cannot make a file
// without a name, the file loses its name right after it is made; one left by a crash in
// that instant is removed when the next store is made.
// A write to it that fails (a full disk) shortens the window, never the playback: from then
// on only what memory holds is kept, and the store says so once.
//
// Positions count the bytes from the first the store got. Times are milliseconds on the
// caller's clock, which never goes back (a time before the last one counts as the last one).
// The connection's worker thread writes, libmpv's thread reads through TimeshiftReader,
// and any thread may ask: every call is safe from any thread.
class TimeshiftStore
{
public:
    struct Limits {
        qint64 windowMs = 60 * 60 * 1000;
        qsizetype memoryBytes = 4 * 1024 * 1024;
        // The unit in which bytes move from memory to the file and leave it: the file and
        // the memory each hold at most one more than their share.
        qsizetype blockBytes = 256 * 1024;
        qsizetype maxTitles = 1000;
    };
    // The minutes kept when the setting says nothing ("TimeshiftMinutes"; 0 keeps nothing).
    static constexpr int DefaultMinutes = 60;
    // The folder of the cache folder where the file is made.
    static constexpr char FolderName[] = "timeshift";

    // A place in what is kept: its position, and when its bytes came.
    struct Moment {
        qint64 position = 0;
        qint64 timeMs = 0;
        bool operator==(const Moment &) const = default;
    };
    struct Usage {
        qint64 memoryBytes = 0;  // the bytes held in memory, blocks counted whole
        qint64 fileBytes = 0;    // the size of the file
        bool keepsFile = false;  // false once the file failed: only memory keeps the stream
    };
    // Told once, on the thread that found it, that the window became what memory holds.
    using Notice = std::function<void(const QString &reason)>;

    TimeshiftStore(const QString &cacheFolder, Limits limits, Notice windowShortened = {});
    ~TimeshiftStore();
    TimeshiftStore(const TimeshiftStore &) = delete;
    TimeshiftStore &operator=(const TimeshiftStore &) = delete;

    // The connection's side: bytes as they came, and when.
    void append(QByteArrayView bytes, qint64 whenMs);
    // The stream sent a title: it is on from the newest byte.
    void addTitle(const QByteArray &title);
    // No more bytes come: a reader at the newest byte reads the end of the stream.
    void finish();

    Moment oldest() const;
    Moment newest() const;
    // The first moment kept at or after the time; the oldest or the newest for a time
    // outside what is kept.
    Moment momentAt(qint64 timeMs) const;
    // When the byte at a position came (that of the oldest for one dropped already).
    qint64 timeAt(qint64 position) const;
    // The title that was on at a position; nothing before the first title kept.
    std::optional<QByteArray> titleAt(qint64 position) const;
    // Where the first title kept after a position came on; none when no title came after it.
    std::optional<qint64> nextTitlePosition(qint64 position) const;
    Usage usage() const;

private:
    friend class TimeshiftReader;

    struct Block {
        QByteArray bytes;     // while in memory
        qsizetype slot = -1;  // its place in the file, once there
    };
    struct Mark {
        qint64 position;
        qint64 timeMs;
    };
    struct Title {
        qint64 position;
        QByteArray text;
    };

    void openFile(const QString &cacheFolder);
    void moveOldestMemoryBlock();
    void giveUpFile(int error);
    void dropBefore(qint64 position);
    qsizetype takeSlot();
    void freeSlot(qsizetype slot);
    qint64 timeAtLocked(qint64 position) const;
    qint64 copyOut(qint64 position, char *buffer, qint64 size);
    void tellPendingNotice(std::unique_lock<std::mutex> &lock);

    const Limits m_limits;
    const qsizetype m_memoryBlocksAllowed;
    const Notice m_windowShortened;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_blocks;  // oldest first; the first is block number m_firstBlock
    qint64 m_firstBlock = 0;
    qsizetype m_memoryBlocks = 0;  // the newest blocks, held in memory
    qint64 m_oldest = 0;
    qint64 m_newest = 0;
    qint64 m_newestTimeMs = 0;
    std::deque<Mark> m_marks;  // oldest first, the first at m_oldest
    std::deque<Title> m_titles;
    bool m_finished = false;
    int m_file = -1;
    qsizetype m_fileSlots = 0;
    std::set<qsizetype> m_freeSlots;
    QString m_pendingNotice;
    bool m_noticeTold = false;
};
