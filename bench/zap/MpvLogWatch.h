#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

// Follows the log file of a libmpv core while it is written and notes when the core logged
// the moments of a zap, on the core's own clock: the same lines in which the mpv command line
// reports them, so that both are timed alike. The first video frame is the first one shown
// on the render API's output, the one a widget draws. The file is read on a thread of its own; a
// busy GUI thread cannot delay it.
class MpvLogWatch
{
public:
    // CacheEmpty: the cache ran dry and playback waits for it; AudioAfterUnderrun: sound again
    // in the same file after that; Stop: the stop command, logged as it is given, which ties
    // the core's clock to the caller's.
    enum Moment { Load, FirstAudio, FirstVideo, CacheEmpty, AudioAfterUnderrun, Stop, MomentCount };

    // onSeen runs on the watching thread when a moment is first found in the log.
    MpvLogWatch(QString path, void (*onSeen)(Moment));
    ~MpvLogWatch();
    MpvLogWatch(const MpvLogWatch &) = delete;
    MpvLogWatch &operator=(const MpvLogWatch &) = delete;

    // Seconds on the core's clock at which the moment was logged; negative while not seen.
    double coreSeconds(Moment moment) const { return m_seconds[moment]; }
    bool seen(Moment moment) const { return m_seconds[moment] >= 0; }
    // Milliseconds from the load to the moment, on the core's clock; negative while either
    // is not seen.
    double millisecondsAfterLoad(Moment moment) const;
    // Seconds on the core's clock of every time the moment was logged so far, in order: a
    // core that loads again logs its moments again.
    QList<double> times(Moment moment) const;

private:
    void follow();
    void take(const QByteArray &line);

    QString m_path;
    void (*m_onSeen)(Moment);
    std::array<std::atomic<double>, MomentCount> m_seconds;
    mutable std::mutex m_timesLock;
    std::array<QList<double>, MomentCount> m_times;
    bool m_drawing = false;  // the core's video output is the render API's
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
