/*
 * Reads a shared TimeshiftStore under the store's own mutex and condition variable. read() waits
 * for bytes past its position and copies them out, and seek() works in offsets from where the
 * reader started. The move calls set the position by time through the store's marks.
 */
#include "TimeshiftReader.h"

#include "TimeshiftStore.h"

TimeshiftReader::TimeshiftReader(std::shared_ptr<TimeshiftStore> store, qint64 startPosition)
    : m_store(std::move(store))
    , m_origin(startPosition)
    , m_position(startPosition)
{
}

qint64 TimeshiftReader::read(char *buffer, qint64 size)
{
    if (size <= 0)
        return 0;
    TimeshiftStore &store = *m_store;
    std::unique_lock lock(store.m_mutex);
    for (;;) {
        // Wakes for a cancel, for the store's end, or for a byte past the position.
        store.m_changed.wait(lock, [&] { return m_cancelled || store.m_finished || store.m_newest > m_position; });
        if (m_cancelled)
            return -1;
        m_position = qMax(m_position, store.m_oldest);
        if (m_position == store.m_newest)
            return 0;
        const qint64 copied = store.copyOut(m_position, buffer, size);
        m_position += copied;
        // A notice from a file given up in copyOut() is told here with the mutex released, which
        // is why the lock may have to be taken again below.
        store.tellPendingNotice(lock);
        if (copied > 0)
            return copied;
        // The file was given up under this read: it goes on from what memory holds.
        if (!lock.owns_lock())
            lock.lock();
    }
}

qint64 TimeshiftReader::seek(qint64 offset)
{
    std::lock_guard lock(m_store->m_mutex);
    // Example: a reader started at 5000 finds offset 200 at byte 5200, accepted only between the
    // oldest and the newest byte.
    const qint64 target = m_origin + offset;
    if (m_cancelled || offset < 0 || target < m_store->m_oldest || target > m_store->m_newest)
        return -1;
    m_position = target;
    return offset;
}

void TimeshiftReader::cancel()
{
    std::lock_guard lock(m_store->m_mutex);
    m_cancelled = true;
    m_store->m_changed.notify_all();
}

qint64 TimeshiftReader::position() const
{
    std::lock_guard lock(m_store->m_mutex);
    return m_position;
}

qint64 TimeshiftReader::behindLiveMs() const
{
    std::lock_guard lock(m_store->m_mutex);
    if (m_position >= m_store->m_newest)
        return 0;
    return m_store->m_newestTimeMs - m_store->timeAtLocked(m_position);
}

qint64 TimeshiftReader::moveBy(qint64 ms)
{
    const qint64 from = m_store->timeAt(position());
    // Going forward to or past the newest time goes to the newest byte, not to the last mark.
    if (ms > 0 && from + ms >= m_store->newest().timeMs)
        return moveToLive();
    return moveToTime(from + ms);
}

qint64 TimeshiftReader::moveToLive()
{
    std::lock_guard lock(m_store->m_mutex);
    m_position = m_store->m_newest;
    return m_position;
}

qint64 TimeshiftReader::moveToTime(qint64 timeMs)
{
    const TimeshiftStore::Moment moment = m_store->momentAt(timeMs);
    std::lock_guard lock(m_store->m_mutex);
    m_position = qMax(moment.position, m_store->m_oldest);
    return m_position;
}
