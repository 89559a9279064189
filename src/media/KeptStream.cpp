#include "KeptStream.h"

#include "LiveStreamTap.h"
#include "TimeshiftReader.h"

// One reading of the store, as libmpv reads it: a read stops at the place where a title came
// on, so that the tap gets the title between the sound before and after it.
class KeptStream::Reading : public LiveStreamReading
{
public:
    Reading(std::shared_ptr<KeptStream> stream, qint64 position, quint64 number)
        : m_stream(std::move(stream))
        , m_reader(m_stream->m_store, position)
        , m_number(number)
    {
    }

    qint64 read(char *buffer, qint64 size) override
    {
        const std::optional<qint64> title = m_stream->m_store->nextTitlePosition(m_reader.position());
        if (title)
            size = qMax<qint64>(1, qMin(size, *title - m_reader.position()));
        const qint64 got = m_reader.read(buffer, size);
        if (got > 0)
            m_stream->heard(m_number, m_reader.position() - got, QByteArrayView(buffer, got));
        else if (got == 0)
            m_stream->ended(m_number);
        return got;
    }

    void cancel() override { m_reader.cancel(); }

private:
    const std::shared_ptr<KeptStream> m_stream;
    TimeshiftReader m_reader;
    const quint64 m_number;
};

// The store goes with the stream: every reading that holds it holds the stream as well.
KeptStream::KeptStream(const QString &cacheFolder, const TimeshiftStore::Limits &limits,
                       TimeshiftStore::Notice windowShortened)
    : m_windowShortened(std::move(windowShortened))
    , m_store(std::make_shared<TimeshiftStore>(cacheFolder, limits,
                                               [this](const QString &notice) { tellShortened(notice); }))
{
}

void KeptStream::tellShortened(const QString &notice)
{
    std::lock_guard lock(m_noticeMutex);
    if (m_windowShortened)
        m_windowShortened(notice);
}

void KeptStream::begin(const QByteArray &contentType, const QByteArray &stationName)
{
    const AudioFrames::Kind kind = AudioFrames::kindOfContentType(contentType);
    if (kind != AudioFrames::Kind::Unknown)
        m_soundClock.emplace(kind, MostBytesPerSecond);
    else
        m_arrival.start();
    std::lock_guard lock(m_tapMutex);
    m_opened = true;
    m_contentType = contentType;
    m_stationName = stationName;
    if (m_tap && !m_closed)
        m_tap->streamOpened(contentType, stationName);
}

// Pieces of about a tenth of a second each, cut where a frame ends: each is kept with the
// sound's time at its first byte, so that every moment kept starts a frame.
void KeptStream::append(QByteArrayView sound)
{
    if (!m_soundClock) {
        keep(sound);
        return;
    }
    while (!sound.isEmpty()) {
        const qint64 startMs = clockMs();
        qsizetype size = qMin(sound.size(), m_soundClock->bytesFor(PieceMs * 1000.0));
        m_soundClock->received(sound.first(size));
        // To the end of the frame, through the rest of its header first where the cut fell in it.
        for (int step = 0; step < 2 && size < sound.size() && m_soundClock->bytesToFrameEnd() > 0; ++step) {
            const qsizetype more = qMin(sound.size() - size, m_soundClock->bytesToFrameEnd());
            m_soundClock->received(sound.sliced(size, more));
            size += more;
        }
        m_store->append(sound.first(size), startMs);
        sound = sound.sliced(size);
    }
}

void KeptStream::keep(QByteArrayView piece)
{
    m_store->append(piece, clockMs());
}

qint64 KeptStream::clockMs() const
{
    if (m_soundClock)
        return qint64(m_soundClock->microseconds() / 1000);
    return m_arrival.isValid() ? m_arrival.elapsed() : 0;
}

void KeptStream::addTitle(const QByteArray &title)
{
    m_store->addTitle(title);
}

void KeptStream::finish()
{
    m_store->finish();
}

std::shared_ptr<LiveStreamReading> KeptStream::readFrom(qint64 position)
{
    std::lock_guard lock(m_tapMutex);
    ++m_readings;
    m_moved = m_soundTold;
    return std::make_shared<Reading>(shared_from_this(), position, m_readings);
}

void KeptStream::setTap(std::shared_ptr<LiveStreamTap> tap)
{
    std::lock_guard lock(m_tapMutex);
    if (tap == m_tap)
        return;
    if (m_tap && m_opened && !m_closed)
        m_tap->streamClosed();
    m_tap = std::move(tap);
    if (!m_tap || !m_opened || m_closed)
        return;
    m_tap->streamOpened(m_contentType, m_stationName);
    if (m_titleTold)
        m_tap->titleReceived(*m_titleTold);
}

void KeptStream::close()
{
    {
        std::lock_guard lock(m_noticeMutex);
        m_windowShortened = nullptr;
    }
    std::lock_guard lock(m_tapMutex);
    if (m_tap && m_opened && !m_closed)
        m_tap->streamClosed();
    m_closed = true;
}

// On libmpv's thread: what the reading the tap follows read, from the position on.
void KeptStream::heard(quint64 reading, qint64 position, QByteArrayView sound)
{
    std::lock_guard lock(m_tapMutex);
    if (reading != m_readings || m_closed)
        return;
    if (m_moved && m_tap)
        m_tap->streamMoved();
    m_moved = false;
    tellTitleAt(position);
    m_soundTold = true;
    if (m_tap)
        m_tap->soundReceived(sound.toByteArray());
}

// With the tap's lock held.
void KeptStream::tellTitleAt(qint64 position)
{
    const std::optional<QByteArray> title = m_store->titleAt(position);
    if (!title || title == m_titleTold)
        return;
    m_titleTold = title;
    if (m_tap)
        m_tap->titleReceived(*title);
}

// The stream ended, and what is heard of it with it.
void KeptStream::ended(quint64 reading)
{
    std::lock_guard lock(m_tapMutex);
    if (reading != m_readings || m_closed)
        return;
    if (m_tap && m_opened)
        m_tap->streamClosed();
    m_closed = true;
}
