// Every station equally loud: the session's side of the levelling (StationLevelling).
#include "PlaybackSession.h"

#include "StationLevelling.h"
#include "TRealAudio.h"
#include "TWMP.h"

#include <QTimer>

#include <cmath>

namespace {

// How long the status line tells a station's new gain before it shows the engine's again.
constexpr int GainShownMs = 2000;

} // namespace

bool PlaybackSession::levels() const
{
    return m_levelling->isOn();
}

void PlaybackSession::setLevelling(bool on)
{
    guarded([this, on] { m_levelling->setOn(on); });
}

void PlaybackSession::nudgeLoudness(int decibels)
{
    if (!m_levelling->isOn()) {
        setStatus(tr("Even out loudness is off: a station's own loudness changes only with it on."));
    } else {
        const std::optional<double> gain = m_levelling->nudge(decibels);
        if (!gain)
            return;
        const long total = std::lround(*gain);
        const QString inAll = (total > 0 ? QStringLiteral("+") : QString()) + QString::number(total);
        setStatus(decibels > 0 ? tr("This station %1 dB louder: %2 dB in all").arg(decibels).arg(inAll)
                               : tr("This station %1 dB quieter: %2 dB in all").arg(-decibels).arg(inAll));
    }
    QTimer::singleShot(GainShownMs, this, [this] { setStatus(m_useRealPlayer ? m_rvideo->GetStatusText() : m_wmp->status()); });
}
