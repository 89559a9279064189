#pragma once

#include <QByteArray>

#include <optional>

struct mpv_node;

// The part of the core's audio filter chain that evens out the loudness of stations: a
// loudness meter on the decoded sound, the station's gain, and a limiter after the gain.
namespace LevellingChain {

// The label the meter reports under: its figures are the property "af-metadata/" + label.
inline constexpr char MeterLabel[] = "lv";
// The label of the gain stage, which takes the command "volume" while it plays.
inline constexpr char GainLabel[] = "lvgain";

// The af option's value with the gain applied from the first sound.
QByteArray withGain(double decibels);
// The argument of the gain stage's "volume" command.
QByteArray gainArgument(double decibels);
// The integrated loudness in the meter's figures (a map of texts); nothing while no sound has
// passed its gate yet or the figures are not the meter's.
std::optional<double> integratedLoudness(const mpv_node &figures);

} // namespace LevellingChain
