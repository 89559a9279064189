#pragma once

#include "StationGain.h"

#include <optional>

// The gain one play of a station is given, from what is known of the station and what is
// measured as it plays. It starts at the gain learned on earlier plays, so that the first
// sound is already levelled; a station never heard starts at 0 dB. Once 10 s have been
// measured the gain heads for the one that brings the station to the target loudness: at
// once for a station never heard, and for a known one by a share of the difference that grows
// with the time heard (a new programme is followed slowly, and ten seconds of a quiet
// announcement do not undo what hours of listening taught). The gain applied never moves more
// than 3 dB a second.
class LoudnessCourse
{
public:
    static constexpr double TargetLufs = -18.0;
    static constexpr double MinimumMeasuredSeconds = 10.0;
    static constexpr double MaxDecibelsPerSecond = 3.0;
    // The seconds after which this play counts as much as everything learned before.
    static constexpr double HalfTrustSeconds = 300.0;

    explicit LoudnessCourse(std::optional<StationGain> known = std::nullopt);

    // The integrated loudness of this play after so many seconds of sound.
    void measured(double lufs, double seconds);
    // The listener's own correction of the station, added to what is learned.
    void nudge(int decibels);
    // Moves the applied gain towards the wanted one for the seconds passed; true when it moved.
    bool advance(double seconds);

    double applied() const { return m_applied; }
    double wanted() const;
    // What is to be kept of the station; nothing while nothing was learned of it.
    std::optional<StationGain> learned() const;

private:
    std::optional<double> m_before;  // the gain learned on earlier plays
    std::optional<double> m_now;     // the gain this play's measure gives, weighed with m_before
    int m_nudge = 0;
    double m_applied = 0;
};
