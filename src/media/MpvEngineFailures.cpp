// The one line that says why media could not play, made from what the core logged.
#include "MpvEngine.h"

#include "MpvLibrary.h"

#include <algorithm>

void MpvEngine::reportFailure()
{
    m_load.failurePending = false;
    const PlaybackStatus before = m_status;
    m_status.failed(failureReason(m_load.failureCode));
    publishStatus(before);
    emit playbackFailed();
}

// The first thing that went wrong is the cause; the lines after it tell its consequences.
// The network and demuxer library names the cause best (an HTTP status, a refused
// connection), even where it only warns about it.
QString MpvEngine::failureReason(int error) const
{
    if (!m_load.playlistFailure.isEmpty())
        return m_load.playlistFailure;
    if (error == MPV_ERROR_AO_INIT_FAILED)
        return tr("Cannot play: ") + soundOutputFailure();
    const auto firstWhere = [this](auto predicate) -> const LogLine * {
        const auto found = std::find_if(m_load.log.cbegin(), m_load.log.cend(), predicate);
        return found == m_load.log.cend() ? nullptr : &*found;
    };
    const auto fromDemuxer = [](const LogLine &l) { return l.prefix.startsWith("ffmpeg"); };
    const LogLine *line = firstWhere([&](const LogLine &l) { return fromDemuxer(l) && l.isError; });
    if (!line)
        line = firstWhere(fromDemuxer);
    if (!line)
        line = firstWhere([](const LogLine &l) { return l.isError; });
    if (line)
        return line->text;
    return tr("Playback failed: ") + QString::fromUtf8(m_core->api().mpv_error_string(error));
}

// The first sound output that refused names the cause ("pulse: Init failed: Connection
// refused"): when every output is tried in turn, the ones after it fail for its reason.
QString MpvEngine::soundOutputFailure() const
{
    QString reason;
    for (const LogLine &line : m_load.soundOutputErrors) {
        if (line.prefix.startsWith("ao/")) {
            reason = QString::fromUtf8(line.prefix.mid(3)) + QStringLiteral(": ") + line.text;
            break;
        }
        if (reason.isEmpty())
            reason = line.text;
    }
    if (reason.isEmpty())
        reason = QString::fromUtf8(m_core->api().mpv_error_string(MPV_ERROR_AO_INIT_FAILED));
    return tr("the sound output could not be opened (%1)").arg(reason);
}

// The lines that say why come after the picture started, and may come in a later batch; a
// sound output tried after the one that failed may still open.
void MpvEngine::noticeMissingSound()
{
    if (m_load.currentEntry == 0)
        return;
    const PlaybackStatus before = m_status;
    m_status.setSoundMissing(m_load.playsWithoutSound() ? soundOutputFailure() : QString());
    publishStatus(before);
}
