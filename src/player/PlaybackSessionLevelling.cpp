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
    if (!m_levelling->isOn())
        return;
    const std::optional<double> gain = m_levelling->nudge(decibels);
    if (!gain)
        return;
    const long shown = std::lround(*gain);
    setStatus(QStringLiteral("Loudness of this station %1%2 dB").arg(shown > 0 ? QStringLiteral("+") : QString()).arg(shown));
    QTimer::singleShot(GainShownMs, this, [this] { setStatus(m_useRealPlayer ? m_rvideo->GetStatusText() : m_wmp->status()); });
}
