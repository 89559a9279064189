#pragma once

#include "VideoRenderer.h"

#include <atomic>

struct mpv_render_context;
class MpvCore;

// Draws one libmpv core's video through its OpenGL render API. While it is set up the core
// decodes video with vo=libmpv; otherwise with vo=null, so that playback never depends on a
// widget being there.
class MpvVideoRenderer : public VideoRenderer
{
    Q_OBJECT

public:
    using VideoRenderer::VideoRenderer;

    // The core whose video is drawn, once the engine has made it; until then there is
    // nothing to set up.
    void attach(MpvCore &core) { m_core = &core; }
    // The core goes away; until the next one is attached there is nothing to draw.
    void detach() { m_core = nullptr; }

    bool initialize(GetProcAddress getProcAddress, void *context) override;
    void render(int fbo, int width, int height) override;
    void shutdown() override;

    bool isActive() const { return m_context != nullptr; }
    // Lets go of the render context without touching the core's options; for the engine's
    // last moments, after aboutToClose() found no widget to do it properly.
    void release();

private:
    static void onUpdate(void *self);
    void restartVideo();

    MpvCore *m_core = nullptr;
    mpv_render_context *m_context = nullptr;
    std::atomic<bool> m_framePending{false};
};
