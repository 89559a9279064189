#include "MpvCore.h"

#include "EngineError.h"
#include "LiveStreamProtocol.h"
#include "MpvLibrary.h"
#include "UserAgent.h"

#include <QCoreApplication>

namespace {

// How the core is set up before it starts. Nothing from the user's mpv configuration,
// scripts or terminal takes part, nor the scripts built into libmpv (console, statistics,
// profiles): the player's own controls drive everything, and a load need not wait for them.
//
// Live radio and TV streams arrive at their playing rate, so every byte that libavformat
// waits for while it analyses a stream is time before the first sound. A tenth of a second
// of analysis is enough for the codec of an MP3 or AAC stream and still finds the picture of
// an MPEG-TS stream joined between two key frames; the probe of 64 KiB is only an upper
// bound, for streams whose analysis cannot end by time.
// The cache starts playback at once (cache-pause-initial stays off); after an underrun it
// waits for 1 s of data before it goes on, so that a slow link gives one longer pause rather
// than a stutter. The core also pauses when the sound output runs dry while less than that
// wait is cached: with 2 s, a stream sent at its playing rate, which never holds much more
// than its start-up wait, paused now and then for a hiccup of the sound server. Readahead stays small because a live stream cannot run ahead of
// real time anyway, and the back buffer is small since nobody seeks back in a radio stream:
// hours of playing keep the memory flat. It still holds the last key frame, for the picture
// to start from when a widget starts drawing (see MpvVideoRenderer). A server that sends
// nothing for 10 s is given up instead of after a minute: before the first sound that is a
// dead server, after it a live stream that stalled, which the engine then fetches again.
// The sound output keeps 150 ms of its own beyond the sound server's buffer instead of
// 200 ms: on a stream sent at its playing rate the first sound waits for that buffer to
// fill, and 50 ms less of it starts the sound a quarter sooner, with the server's buffer
// still there for the player's hiccups.
const char *const InitialOptions[][2] = {
    {"config", "no"},
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
    // Video is decoded without being shown until a widget sets up the render API.
    {"vo", "null"},
    // The picture starts at its own size, scaled down only when larger than the area: the
    // "Fit" box starts unchecked and the fit state is sent only when it changes.
    {"video-unscaled", "downscale-big"},
    // Drawing happens on the GUI thread: it must never wait there for a frame's display time.
    {"video-timing-offset", "0"},
    // Decoding stays in software (hwdec is off): no hardware interop is probed for drawing.
    {"gpu-hwdec-interop", "no"},
    {"demuxer-lavf-probesize", "65536"},
    {"demuxer-lavf-analyzeduration", "0.1"},
    {"cache-pause-wait", "1"},
    {"cache-secs", "10"},
    {"demuxer-readahead-secs", "2"},
    {"demuxer-max-bytes", "16MiB"},
    {"demuxer-max-back-bytes", "1MiB"},
    {"network-timeout", "10"},
    {"audio-buffer", "0.15"},
    // The sound server lists the program under this name (libmpv's own default is "mpv");
    // its PulseAudio output also gives the name as the stream's icon name, with no option of
    // its own for that. The sound stream is named by the window title, which no window of
    // libmpv's shows here: left alone it would read "<link> - mpv".
    {"audio-client-name", "Quillo Vela"},
    {"title", "Quillo Vela"},
};

} // namespace

MpvCore::MpvCore(const MpvLibrary &api, AudioOutput audio)
    : m_api(api)
    , m_handle(api.mpv_create())
{
    if (!m_handle)
        throw EngineError(QCoreApplication::translate("MpvCore", "Media engine: libmpv could not be started").toStdString());
    try {
        for (const auto &[name, value] : InitialOptions)
            api.check(api.mpv_set_option_string(m_handle, name, value), "setting up the player");
        if (audio == AudioOutput::Null)
            api.check(api.mpv_set_option_string(m_handle, "ao", "null"), "choosing the audio output");
        // Streams libmpv fetches itself are asked for under the player's own name, as every
        // other request is; a station's own user agent takes its place for its file.
        api.check(api.mpv_set_option_string(m_handle, "user-agent", UserAgent()), "setting up the player");
        api.check(api.mpv_initialize(m_handle), "starting the player");
        LiveStreamProtocol::addTo(api, m_handle);
    } catch (const EngineError &) {
        api.mpv_terminate_destroy(m_handle);
        throw;
    }
}

MpvCore::~MpvCore()
{
    m_api.mpv_terminate_destroy(m_handle);
}
