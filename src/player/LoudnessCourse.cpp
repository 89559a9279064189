/*
 * Follows one station's gain: a stored gain and nudge seed it, measurements blend toward a new
 * gain, and advance() moves the applied gain toward the wanted one at a bounded rate, while
 * learned() gives what to keep.
 */
#include "LoudnessCourse.h"

#include <algorithm>
#include <cmath>

LoudnessCourse::LoudnessCourse(std::optional<StationGain> known)
{
    if (known) {
        m_before = known->learned;
        m_nudge = known->nudge;
    }
    m_applied = wanted();
}

void LoudnessCourse::measured(double lufs, double seconds)
{
    if (seconds < MinimumMeasuredSeconds)
        return;
    const double measuredGain = StationGain::clamped(TargetLufs - lufs);
    if (!m_before) {
        m_now = measuredGain;
        return;
    }
    // Trust grows with the measured time: when seconds equals HalfTrustSeconds, the result lies
    // halfway between the stored and the measured gain.
    const double share = seconds / (seconds + HalfTrustSeconds);
    m_now = *m_before + (measuredGain - *m_before) * share;
}

void LoudnessCourse::nudge(int decibels)
{
    const double base = m_now.value_or(m_before.value_or(0));
    // A nudge beyond the range would be kept but never heard.
    m_nudge = int(std::lround(StationGain::clamped(base + m_nudge + decibels) - base));
}

double LoudnessCourse::wanted() const
{
    return StationGain::clamped(m_now.value_or(m_before.value_or(0)) + m_nudge);
}

bool LoudnessCourse::advance(double seconds)
{
    const double step = MaxDecibelsPerSecond * seconds;
    // Each call moves at most MaxDecibelsPerSecond times seconds, so a jump in the wanted gain is
    // heard as a ramp.
    const double next = std::clamp(wanted(), m_applied - step, m_applied + step);
    if (next == m_applied)
        return false;
    m_applied = next;
    return true;
}

std::optional<StationGain> LoudnessCourse::learned() const
{
    const std::optional<double> gain = m_now ? m_now : m_before;
    if (!gain && m_nudge == 0)
        return std::nullopt;
    return StationGain{gain.value_or(0), m_nudge};
}
