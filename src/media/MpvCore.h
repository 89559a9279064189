#pragma once

struct mpv_handle;
class MpvLibrary;

// One libmpv core, set up as the player needs it and started idle: decoders and outputs
// exist only while something plays. Destroying it ends the core and its threads.
class MpvCore
{
public:
    enum class AudioOutput { System, Null };

    // Throws EngineError when the core cannot be made or refuses its set-up.
    MpvCore(const MpvLibrary &api, AudioOutput audio);
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    const MpvLibrary &api() const { return m_api; }
    mpv_handle *handle() const { return m_handle; }

private:
    const MpvLibrary &m_api;
    mpv_handle *m_handle = nullptr;
};
