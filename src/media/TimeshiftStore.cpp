/*
 * Keeps a live stream's bytes for going back in it. append() fills fixed-size memory blocks, moves
 * the oldest into slots of an unnamed file in the cache folder once too many are in memory, marks
 * times at most every tenth of a second, and drops what leaves the time window. Readers copy out
 * under the same mutex and wait on m_changed. A file that fails is given up, which shrinks the
 * window to memory, and its notice reaches the callback with the mutex released.
 */
#include "TimeshiftStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Times are kept for every tenth of a second of the stream at most, however small the pieces
// it comes in: an hour of times costs well under a MiB.
constexpr qint64 MarkSpacingMs = 100;

// The name a file has for the instant between being made and losing it.
constexpr char NamedFilePrefix[] = ".timeshift-";
// A named file older than this lost its process in that instant.
constexpr qint64 LeftoverAfterSeconds = 60;

// A file without a name, readable by its owner only. Where the file system cannot make one, a
// named file loses its name at once.
int openUnnamedFile(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    int file = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only a file system that cannot make unnamed files falls back to a named one; any other
    // failure is returned as it is.
    if (file >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return file;
    QByteArray name = path + '/' + NamedFilePrefix + "XXXXXX";
    file = ::mkostemp(name.data(), O_CLOEXEC);
    // The name is dropped at once, so the file goes when it is closed; only a process that dies
    // between these two calls leaves it behind.
    if (file >= 0)
        ::unlink(name.constData());
    return file;
}

void removeLeftovers(const QString &folder)
{
    const QDateTime lost = QDateTime::currentDateTimeUtc().addSecs(-LeftoverAfterSeconds);
    const QStringList pattern{QLatin1String(NamedFilePrefix) + u'*'};
    for (const QFileInfo &file : QDir(folder).entryInfoList(pattern, QDir::Files | QDir::Hidden | QDir::System)) {
        // Only names older than a minute go, so a file being made in that instant is left alone.
        if (file.lastModified() < lost)
            QFile::remove(file.filePath());
    }
}

bool writeAll(int file, const char *bytes, qsizetype size, qint64 offset)
{
    while (size > 0) {
        // pwrite can write less than asked; the loop goes on from where it stopped and retries
        // when interrupted.
        const ssize_t written = ::pwrite(file, bytes, size_t(size), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= written;
        offset += written;
    }
    return true;
}

bool readAll(int file, char *bytes, qsizetype size, qint64 offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(file, bytes, size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return false;
        }
        bytes += got;
        size -= got;
        offset += got;
    }
    return true;
}

} // namespace

TimeshiftStore::TimeshiftStore(const QString &cacheFolder, Limits limits, Notice windowShortened)
    : m_limits(limits)
    , m_memoryBlocksAllowed(qMax<qsizetype>(2, limits.memoryBytes / limits.blockBytes))
    , m_windowShortened(std::move(windowShortened))
{
    // A folder or file that cannot be made leaves a store held in memory only, with its notice
    // pending.
    openFile(cacheFolder);
}

TimeshiftStore::~TimeshiftStore()
{
    if (m_file >= 0)
        ::close(m_file);
}

void TimeshiftStore::openFile(const QString &cacheFolder)
{
    const QString folder = QDir(cacheFolder).filePath(QLatin1String(FolderName));
    QDir().mkpath(cacheFolder);
    // Only its owner may look into the folder: what a station sent is nobody else's business.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        giveUpFile(errno);
        return;
    }
    removeLeftovers(folder);
    m_file = openUnnamedFile(folder);
    if (m_file < 0)
        giveUpFile(errno);
}

void TimeshiftStore::append(QByteArrayView bytes, qint64 whenMs)
{
    if (bytes.isEmpty())
        return;
    std::unique_lock lock(m_mutex);
    // Time never goes back: a time earlier than the newest keeps the newest.
    m_newestTimeMs = m_marks.empty() ? whenMs : qMax(whenMs, m_newestTimeMs);
    // Example: with a mark at 0 ms, bytes at 40 and 90 ms add none, and bytes at 130 ms add one at
    // the byte position they start at.
    if (m_marks.empty() || m_newestTimeMs - m_marks.back().timeMs >= MarkSpacingMs)
        m_marks.push_back({m_newest, m_newestTimeMs});
    while (!bytes.isEmpty()) {
        if (m_blocks.empty() || m_blocks.back().bytes.size() == m_limits.blockBytes) {
            m_blocks.push_back({});
            m_blocks.back().bytes.reserve(m_limits.blockBytes);
            ++m_memoryBlocks;
        }
        QByteArray &newest = m_blocks.back().bytes;
        // Example: blockBytes 1000, newest block holds 700, and 500 bytes come: 300 fill that
        // block, and 200 start a new one.
        const QByteArrayView part = bytes.first(qMin(bytes.size(), m_limits.blockBytes - newest.size()));
        newest.append(part);
        m_newest += part.size();
        bytes = bytes.sliced(part.size());
    }
    while (m_memoryBlocks > m_memoryBlocksAllowed)
        moveOldestMemoryBlock();
    // Marks older than the window go, the newest staying; the bytes before the first mark left go
    // with them.
    const qint64 keptSince = m_newestTimeMs - m_limits.windowMs;
    while (m_marks.size() > 1 && m_marks.front().timeMs < keptSince)
        m_marks.pop_front();
    dropBefore(m_marks.front().position);
    m_changed.notify_all();
    // This may release the mutex, so it comes after everything else that needs it.
    tellPendingNotice(lock);
}

// The oldest block in memory is full: it goes to the file, or, without a file, away.
void TimeshiftStore::moveOldestMemoryBlock()
{
    // Blocks in the file come first in the deque and those in memory last, so the oldest in memory
    // sits at size minus the memory count: 6 blocks with 2 in memory gives index 4.
    Block &block = m_blocks[m_blocks.size() - m_memoryBlocks];
    if (m_file >= 0) {
        const qsizetype slot = takeSlot();
        if (writeAll(m_file, block.bytes.constData(), block.bytes.size(), qint64(slot) * m_limits.blockBytes)) {
            block.slot = slot;
            block.bytes = QByteArray();
            --m_memoryBlocks;
            return;
        }
        freeSlot(slot);
        giveUpFile(errno);
    }
    // The block's own number: first block 10 and 3 blocks, all in memory, give 10, and everything
    // before block 11 goes.
    const qint64 number = m_firstBlock + qint64(m_blocks.size()) - m_memoryBlocks;
    dropBefore((number + 1) * m_limits.blockBytes);
}

// The window shrinks to what memory holds; the file goes.
void TimeshiftStore::giveUpFile(int error)
{
    if (m_file >= 0) {
        ::close(m_file);
        m_file = -1;
        const qint64 firstInMemory = m_firstBlock + qint64(m_blocks.size()) - m_memoryBlocks;
        dropBefore(firstInMemory * m_limits.blockBytes);
        m_freeSlots.clear();
        m_fileSlots = 0;
    }
    // At most one notice per store: none once told, and none while one waits to be told.
    if (!m_noticeTold && m_pendingNotice.isEmpty()) {
        m_pendingNotice = QCoreApplication::translate(
                              "TimeshiftStore", "Going back in this station reaches only as far as memory holds: "
                                                "the cache folder cannot keep more (%1).")
                              .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void TimeshiftStore::dropBefore(qint64 position)
{
    // Example: with marks at 0, 1000 and 2000, dropping before 1500 removes the first mark and
    // moves the one at 1000 to 1500 with its time, so the oldest mark starts at the oldest byte.
    while (m_marks.size() > 1 && m_marks[1].position <= position)
        m_marks.pop_front();
    if (!m_marks.empty() && m_marks.front().position < position)
        m_marks.front().position = position;
    m_oldest = qMax(m_oldest, position);
    // Example: blockBytes 1000, first block 3, oldest 4500: block 3 ends at 4000 and goes; block 4
    // holds 4500 and stays.
    while (!m_blocks.empty() && (m_firstBlock + 1) * m_limits.blockBytes <= m_oldest) {
        if (m_blocks.front().slot >= 0)
            freeSlot(m_blocks.front().slot);
        else
            --m_memoryBlocks;
        m_blocks.pop_front();
        ++m_firstBlock;
    }
    // The title in force at the oldest byte stays, so titleAt() still names it.
    while (m_titles.size() > 1 && m_titles[1].position <= m_oldest)
        m_titles.pop_front();
}

// The lowest free place, so that the file stays as short as what it holds.
qsizetype TimeshiftStore::takeSlot()
{
    if (m_freeSlots.empty())
        return m_fileSlots++;
    const qsizetype slot = *m_freeSlots.begin();
    m_freeSlots.erase(m_freeSlots.begin());
    return slot;
}

void TimeshiftStore::freeSlot(qsizetype slot)
{
    m_freeSlots.insert(slot);
    const qsizetype before = m_fileSlots;
    // Only free slots at the end shorten the file: with 5 slots and 1 and 3 free, freeing 4 leaves
    // 3 slots with 1 free, and the file is cut to 3 blocks.
    while (!m_freeSlots.empty() && *m_freeSlots.rbegin() == m_fileSlots - 1) {
        m_freeSlots.erase(std::prev(m_freeSlots.end()));
        --m_fileSlots;
    }
    if (m_fileSlots != before && m_file >= 0)
        (void)::ftruncate(m_file, off_t(qint64(m_fileSlots) * m_limits.blockBytes));
}

void TimeshiftStore::tellPendingNotice(std::unique_lock<std::mutex> &lock)
{
    if (m_pendingNotice.isEmpty())
        return;
    const QString notice = std::exchange(m_pendingNotice, QString());
    m_noticeTold = true;
    lock.unlock();
    if (m_windowShortened)
        m_windowShortened(notice);
}

void TimeshiftStore::addTitle(const QByteArray &title)
{
    std::lock_guard lock(m_mutex);
    m_titles.push_back({m_newest, title});
    while (qsizetype(m_titles.size()) > m_limits.maxTitles)
        m_titles.pop_front();
}

void TimeshiftStore::finish()
{
    std::lock_guard lock(m_mutex);
    // Waiting readers wake and, at the newest byte, read 0.
    m_finished = true;
    m_changed.notify_all();
}

TimeshiftStore::Moment TimeshiftStore::oldest() const
{
    std::lock_guard lock(m_mutex);
    return {m_oldest, m_marks.empty() ? m_newestTimeMs : m_marks.front().timeMs};
}

TimeshiftStore::Moment TimeshiftStore::newest() const
{
    std::lock_guard lock(m_mutex);
    return {m_newest, m_newestTimeMs};
}

TimeshiftStore::Moment TimeshiftStore::momentAt(qint64 timeMs) const
{
    std::lock_guard lock(m_mutex);
    // Takes the first mark at or after the time: marks at 0, 100 and 200 ms give 200 for 150, and
    // a time past every mark gives the newest moment.
    const auto later = std::lower_bound(m_marks.begin(), m_marks.end(), timeMs,
                                        [](const Mark &mark, qint64 time) { return mark.timeMs < time; });
    if (later == m_marks.end())
        return {m_newest, m_newestTimeMs};
    return {later->position, later->timeMs};
}

qint64 TimeshiftStore::timeAt(qint64 position) const
{
    std::lock_guard lock(m_mutex);
    return timeAtLocked(position);
}

qint64 TimeshiftStore::timeAtLocked(qint64 position) const
{
    // The last mark at or before the position gives its time; a position before every mark takes
    // the first mark's time.
    const auto after = std::upper_bound(m_marks.begin(), m_marks.end(), position,
                                        [](qint64 place, const Mark &mark) { return place < mark.position; });
    if (after == m_marks.begin())
        return m_marks.empty() ? m_newestTimeMs : m_marks.front().timeMs;
    return std::prev(after)->timeMs;
}

std::optional<QByteArray> TimeshiftStore::titleAt(qint64 position) const
{
    std::lock_guard lock(m_mutex);
    const auto after = std::upper_bound(m_titles.begin(), m_titles.end(), position,
                                        [](qint64 place, const Title &title) { return place < title.position; });
    if (after == m_titles.begin())
        return std::nullopt;
    return std::prev(after)->text;
}

std::optional<qint64> TimeshiftStore::nextTitlePosition(qint64 position) const
{
    std::lock_guard lock(m_mutex);
    const auto after = std::upper_bound(m_titles.begin(), m_titles.end(), position,
                                        [](qint64 place, const Title &title) { return place < title.position; });
    if (after == m_titles.end())
        return std::nullopt;
    return after->position;
}

TimeshiftStore::Usage TimeshiftStore::usage() const
{
    std::lock_guard lock(m_mutex);
    return {qint64(m_memoryBlocks) * m_limits.blockBytes, qint64(m_fileSlots) * m_limits.blockBytes, m_file >= 0};
}

// With the mutex held, from a position kept: up to size bytes, as far as the newest. A file
// that cannot be read any more is given up as one that cannot be written; the reader goes
// on from what memory holds.
qint64 TimeshiftStore::copyOut(qint64 position, char *buffer, qint64 size)
{
    qint64 copied = 0;
    while (copied < size && position < m_newest) {
        // Example: blockBytes 1000, first block 3, position 4500: this is block 4 at index 1, 500
        // bytes in, and at most 500 bytes are taken from it.
        const qint64 number = position / m_limits.blockBytes;
        const Block &block = m_blocks[size_t(number - m_firstBlock)];
        const qint64 inBlock = position - number * m_limits.blockBytes;
        const qint64 part = qMin(size - copied, qMin(m_limits.blockBytes - inBlock, m_newest - position));
        if (block.slot < 0) {
            std::memcpy(buffer + copied, block.bytes.constData() + inBlock, size_t(part));
        } else if (!readAll(m_file, buffer + copied, part, qint64(block.slot) * m_limits.blockBytes + inBlock)) {
            // Giving up drops the blocks the file held; the caller gets what was copied before
            // this block.
            giveUpFile(errno);
            return copied;
        }
        copied += part;
        position += part;
    }
    return copied;
}
