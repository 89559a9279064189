#pragma once

#include <algorithm>

// What is kept of a station's loudness: the gain (dB) that brings it to the target loudness,
// as measured, and the listener's own correction on top (whole dB).
struct StationGain {
    static constexpr double Minimum = -24.0;
    static constexpr double Maximum = 12.0;

    double learned = 0;
    int nudge = 0;

    static double clamped(double decibels) { return std::clamp(decibels, Minimum, Maximum); }
    double total() const { return clamped(learned + nudge); }
    bool operator==(const StationGain &) const = default;
};
