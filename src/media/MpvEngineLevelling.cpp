// How the engine evens out loudness: the meter, gain and limiter in the core's audio filter
// chain (LevellingChain), set before each load and moved by command while it plays.
#include "MpvEngine.h"

#include "LevellingChain.h"
#include "MpvLibrary.h"

void MpvEngine::setLevelling(bool on)
{
    if (m_levelling == on && m_levellingSet)
        return;
    m_levelling = on;
    m_levellingSet = true;
    // Switched while something plays, the chain is rebuilt at once: the sound goes on.
    if (m_core)
        applyLevelling();
}

// Until levelling was switched at all, the core keeps its own empty chain, as it always had.
void MpvEngine::applyLevelling()
{
    if (!m_levellingSet)
        return;
    setCoreProperty("af", m_levelling ? LevellingChain::withGain(m_levelGain) : QByteArray(),
                    "evening out the loudness");
}

// The gain stage answers its command, but libavfilter also asks the graph's other filters,
// which do not know it, and so the command reports a failure: its reply is not waited for.
void MpvEngine::setLevelGain(double decibels)
{
    m_levelGain = decibels;
    if (!m_core || !m_levelling)
        return;
    const QByteArray argument = LevellingChain::gainArgument(decibels);
    const char *command[] = {"af-command", LevellingChain::GainLabel, "volume", argument.constData(), nullptr};
    m_core->api().mpv_command_async(m_core->handle(), 0, command);
}

// Asked as a whole map: libmpv 0.35 crashes on a key path into af-metadata.
std::optional<double> MpvEngine::measuredLoudness() const
{
    if (!m_core || !m_levelling || !m_load.started)
        return std::nullopt;
    const MpvLibrary &api = m_core->api();
    mpv_node figures{};
    const QByteArray property = QByteArray("af-metadata/") + LevellingChain::MeterLabel;
    if (api.mpv_get_property(m_core->handle(), property.constData(), MPV_FORMAT_NODE, &figures) < 0)
        return std::nullopt;
    const std::optional<double> loudness = LevellingChain::integratedLoudness(figures);
    api.mpv_free_node_contents(&figures);
    return loudness;
}

bool MpvEngine::playsSizedFile() const
{
    return m_load.started && !m_load.isLive();
}
