#pragma once

#include "LiveStreamReading.h"
#include "SoundClock.h"
#include "TimeshiftStore.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class LiveStreamTap;

// A live station's stream as the player keeps it while it plays, so that the listener can
// pause it and move in it: the player's own connection puts its sound and titles into a
// TimeshiftStore, and libmpv reads them back through a reading that starts wherever the
// listener moved to.
//
// The store's clock is the sound's own playing time, by its frames (SoundClock), so that a
// server's burst of seconds of sound at once and a drop of the connection move nothing: ten
// seconds back is ten seconds of sound back. A stream whose kind has no frames that the
// player knows is kept by the time its bytes came instead. Each piece kept is about a tenth of
// a second long and, where the frames allow, starts at a frame: a reading started at a moment
// kept starts where a decoder can.
//
// The tap (the recorder) gets what libmpv reads, as libmpv reads it: the sound that is heard,
// with the title that was on at each of its moments, whether behind live or at it. A move is
// told to it before the sound after it.
//
// The connection's calls come on its worker thread in order; readings are read on libmpv's
// threads; the rest belongs to the GUI thread.
class KeptStream : public std::enable_shared_from_this<KeptStream>
{
public:
    // The most bytes a second that the sound's clock counts: bytes without frames move it at
    // least this fast, so that what is kept stays bounded whatever a station sends.
    static constexpr qint64 MostBytesPerSecond = 64 * 1024;
    static constexpr qint64 PieceMs = 110;

    // The notice is told, once, on whichever thread found it, until close().
    KeptStream(const QString &cacheFolder, const TimeshiftStore::Limits &limits, TimeshiftStore::Notice windowShortened);

    // The connection's side. The content type names the kind of frames the sound has.
    void begin(const QByteArray &contentType, const QByteArray &stationName);
    void append(QByteArrayView sound);
    void addTitle(const QByteArray &title);
    void finish();

    // The player's side: a reading from a position kept (one left behind reads on from the
    // oldest); from now on only its sound reaches the tap.
    std::shared_ptr<LiveStreamReading> readFrom(qint64 position);
    void setTap(std::shared_ptr<LiveStreamTap> tap);
    // The station is over for the listener: the tap is told, and it and the notice get nothing
    // more.
    void close();

    const TimeshiftStore &store() const { return *m_store; }

private:
    class Reading;
    friend class Reading;

    void keep(QByteArrayView piece);
    qint64 clockMs() const;
    void heard(quint64 reading, qint64 position, QByteArrayView sound);
    void tellTitleAt(qint64 position);
    void ended(quint64 reading);

    void tellShortened(const QString &notice);

    std::mutex m_noticeMutex;
    TimeshiftStore::Notice m_windowShortened;
    const std::shared_ptr<TimeshiftStore> m_store;

    // The connection's worker thread.
    std::optional<SoundClock> m_soundClock;  // once begun, for a kind with frames
    QElapsedTimer m_arrival;                 // otherwise

    // What the tap is told, in order, from every thread.
    std::mutex m_tapMutex;
    std::shared_ptr<LiveStreamTap> m_tap;
    bool m_opened = false;
    QByteArray m_contentType;
    QByteArray m_stationName;
    quint64 m_readings = 0;  // the number of the reading the tap follows
    bool m_soundTold = false;
    bool m_moved = false;    // the reading followed starts elsewhere than the last sound told
    std::optional<QByteArray> m_titleTold;
    bool m_closed = false;
};
