#include "MpvVideoRenderer.h"

#include "MpvCore.h"
#include "MpvLibrary.h"

bool MpvVideoRenderer::initialize(GetProcAddress getProcAddress, void *context)
{
    if (m_context)
        return true;
    if (!m_core)
        return false;
    const MpvLibrary &api = m_core->api();
    mpv_opengl_init_params glInit{getProcAddress, context};
    const char *apiType = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(apiType)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (api.mpv_render_context_create(&m_context, m_core->handle(), params) < 0) {
        m_context = nullptr;
        return false;
    }
    api.mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, this);
    api.check(api.mpv_set_property_string(m_core->handle(), "vo", "libmpv"), "switching the video output on");
    restartVideo();
    return true;
}

// The new output makes the core start the video decoder again, and the decoder waits for
// the next key frame: seconds on a live stream, which cannot seek. A seek to the current
// moment takes it back to the last key frame in the cache instead, and decodes from there to
// where the sound is. It is asked for without waiting for the core, as the video starts.
void MpvVideoRenderer::restartVideo()
{
    const char *command[] = {"seek", "0", "relative+exact", nullptr};
    m_core->api().check(m_core->api().mpv_command_async(m_core->handle(), 0, command), "restarting the video");
}

void MpvVideoRenderer::render(int fbo, int width, int height)
{
    if (!m_context)
        return;
    m_framePending = false;
    mpv_opengl_fbo target{fbo, width, height, 0};
    // The widget composes its framebuffer with OpenGL's bottom-up rows.
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    m_core->api().check(m_core->api().mpv_render_context_render(m_context, params), "drawing a video frame");
}

void MpvVideoRenderer::shutdown()
{
    if (!m_context)
        return;
    const int switchedOff = m_core->api().mpv_set_property_string(m_core->handle(), "vo", "null");
    release();
    m_core->api().check(switchedOff, "switching the video output off");
}

void MpvVideoRenderer::release()
{
    if (!m_context)
        return;
    m_core->api().mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    m_core->api().mpv_render_context_free(m_context);
    m_context = nullptr;
    m_framePending = false;
}

// Runs on a libmpv thread: only hands the news to the GUI thread, once per pending frame.
void MpvVideoRenderer::onUpdate(void *self)
{
    auto *renderer = static_cast<MpvVideoRenderer *>(self);
    if (renderer->m_framePending.exchange(true))
        return;
    QMetaObject::invokeMethod(renderer, [renderer] { emit renderer->frameReady(); }, Qt::QueuedConnection);
}
