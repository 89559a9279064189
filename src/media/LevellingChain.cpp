#include "LevellingChain.h"

#include <mpv/client.h>

#include <cstring>

namespace {

// ebur128 reports -70 LUFS, its absolute gate, until some sound has passed the gate.
constexpr double Silence = -69.9;

} // namespace

namespace LevellingChain {

// The meter is libavfilter's EBU R128 one, with its figures as frame metadata: it passes
// the sound through as it is (at its own rate; true peak, which would oversample, stays off).
// The gain stage works in floating point, so nothing clips inside it. The limiter is
// alimiter, a look-ahead brick-wall limiter: its 5 ms look-ahead delays the sound by an
// inaudible 5 ms, and it acts only on the peaks a positive gain pushes over -1 dBFS, letting
// go within 50 ms, so music at its usual level passes untouched and nothing pumps. Its own
// level correction ("level") is off: it would raise the whole sound towards the ceiling and
// undo the gain. dynaudnorm and loudnorm, the filters made for loudness, pump audibly or need
// seconds of look-ahead and resample to 192 kHz.
QByteArray withGain(double decibels)
{
    return QByteArray("@") + MeterLabel + ":lavfi=[ebur128=metadata=1],@" + GainLabel + ":volume=volume="
        + gainArgument(decibels) + ":precision=float,@lvlimit:alimiter=limit=0.891:attack=5:release=50:level=disabled";
}

QByteArray gainArgument(double decibels)
{
    return QByteArray::number(decibels, 'f', 2) + "dB";
}

std::optional<double> integratedLoudness(const mpv_node &figures)
{
    if (figures.format != MPV_FORMAT_NODE_MAP)
        return std::nullopt;
    for (int i = 0; i < figures.u.list->num; ++i) {
        const mpv_node &value = figures.u.list->values[i];
        if (std::strcmp(figures.u.list->keys[i], "lavfi.r128.I") != 0 || value.format != MPV_FORMAT_STRING)
            continue;
        bool ok = false;
        const double loudness = QByteArray(value.u.string).toDouble(&ok);
        if (!ok || loudness < Silence)
            return std::nullopt;
        return loudness;
    }
    return std::nullopt;
}

} // namespace LevellingChain
