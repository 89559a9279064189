#include "MpvLogWatch.h"

#include <QFile>

#include <chrono>

namespace {

// What the core logs at each moment (at the "v" level; the load at "debug" for cplayer).
constexpr std::array<const char *, MpvLogWatch::MomentCount> MomentLines = {
    "[cplayer] Run command: loadfile",
    "[cplayer] starting audio playback",
    "[cplayer] first video frame after restart shown",
    "[cplayer] Enter buffering",
    "[cplayer] restarting audio after underrun",
    "[cplayer] Run command: stop",
};

// The video output the core configures; frames shown on the null output are decoded, not
// drawn.
constexpr const char *VideoOutputLine = "[cplayer] VO: [";
constexpr const char *DrawingOutputLine = "[cplayer] VO: [libmpv]";

// A log line starts with its time in seconds in brackets: "[   0.425][v][cplayer] ...".
double lineSeconds(const QByteArray &line)
{
    const qsizetype close = line.indexOf(']');
    if (!line.startsWith('[') || close < 0)
        return -1;
    bool ok = false;
    const double seconds = line.mid(1, close - 1).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

} // namespace

MpvLogWatch::MpvLogWatch(QString path, void (*onSeen)(Moment))
    : m_path(std::move(path))
    , m_onSeen(onSeen)
{
    for (std::atomic<double> &seconds : m_seconds)
        seconds = -1;
    m_thread = std::thread([this] { follow(); });
}

MpvLogWatch::~MpvLogWatch()
{
    m_stop = true;
    m_thread.join();
}

double MpvLogWatch::millisecondsAfterLoad(Moment moment) const
{
    if (!seen(Load) || !seen(moment))
        return -1;
    return (m_seconds[moment] - m_seconds[Load]) * 1000.0;
}

QList<double> MpvLogWatch::times(Moment moment) const
{
    std::lock_guard lock(m_timesLock);
    return m_times[size_t(moment)];
}

void MpvLogWatch::follow()
{
    QFile log(m_path);
    QByteArray pending;
    while (!m_stop) {
        if (!log.isOpen())
            log.open(QIODevice::ReadOnly);
        if (log.isOpen())
            pending += log.readAll();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            take(pending.left(end));
            pending.remove(0, end + 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void MpvLogWatch::take(const QByteArray &line)
{
    if (line.contains(VideoOutputLine))
        m_drawing = line.contains(DrawingOutputLine);
    for (int moment = 0; moment < MomentCount; ++moment) {
        if (!line.contains(MomentLines[size_t(moment)]))
            continue;
        // Moments before the load belong to nothing we timed.
        if (moment != Load && !seen(Load))
            continue;
        if (moment == FirstVideo && !m_drawing)
            continue;
        const double seconds = lineSeconds(line);
        {
            std::lock_guard lock(m_timesLock);
            m_times[size_t(moment)].append(seconds);
        }
        if (seen(Moment(moment)))
            continue;
        m_seconds[size_t(moment)] = seconds;
        m_onSeen(Moment(moment));
    }
}
