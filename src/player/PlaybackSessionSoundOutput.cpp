// The sound output the station is heard on.
#include "PlaybackSession.h"

#include "MediaEngine.h"

namespace {

constexpr char DeviceOption[] = "audio-device";
constexpr char EnginesChoice[] = "auto";

} // namespace

QList<SoundDevice> PlaybackSession::soundOutputs() const
{
    return m_mediaPlayerEngine->soundOutputs();
}

// Not checked here: listing the outputs starts the media library, which waits for a play.
void PlaybackSession::setSoundOutput(const QByteArray &name)
{
    m_soundOutput = name;
    m_soundOutputMissing = false;
    useSoundOutput(name.isEmpty() ? QByteArray(EnginesChoice) : name);
}

void PlaybackSession::useSoundOutput(const QByteArray &name)
{
    guarded([&name, this] {
        m_mediaPlayerEngine->setOption(DeviceOption, name);
        m_realPlayerEngine->setOption(DeviceOption, name);
    });
}

// Once a play has started the engine, the output chosen is looked for among those there are;
// an engine that cannot tell them is taken at its word.
void PlaybackSession::checkSoundOutput()
{
    if (m_soundOutput.isEmpty() || m_soundOutputMissing)
        return;
    const QList<SoundDevice> outputs = engineOfLastPlay().soundOutputs();
    const bool there = outputs.isEmpty()
        || std::any_of(outputs.begin(), outputs.end(), [this](const SoundDevice &output) { return output.name == m_soundOutput; });
    if (there)
        return;
    m_soundOutputMissing = true;
    useSoundOutput(EnginesChoice);
    setStatus(tr("The sound output \"%1\" is not there: the default one plays.").arg(QString::fromUtf8(m_soundOutput)));
}
