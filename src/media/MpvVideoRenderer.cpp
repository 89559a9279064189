#include "MpvVideoRenderer.h"

#include "MpvCall.h"

#include <mpv/render_gl.h>

MpvVideoRenderer::MpvVideoRenderer(mpv_handle *mpv, QObject *parent)
    : VideoRenderer(parent)
    , m_mpv(mpv)
{
}

bool MpvVideoRenderer::initialize(GetProcAddress getProcAddress, void *context)
{
    if (m_context)
        return true;
    mpv_opengl_init_params glInit{getProcAddress, context};
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_context, m_mpv, params) < 0) {
        m_context = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, this);
    checkMpv(mpv_set_property_string(m_mpv, "vo", "libmpv"), "switching the video output on");
    return true;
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
    checkMpv(mpv_render_context_render(m_context, params), "drawing a video frame");
}

void MpvVideoRenderer::shutdown()
{
    if (!m_context)
        return;
    release();
    checkMpv(mpv_set_property_string(m_mpv, "vo", "null"), "switching the video output off");
}

void MpvVideoRenderer::release()
{
    if (!m_context)
        return;
    mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
    mpv_render_context_free(m_context);
    m_context = nullptr;
}

// Runs on a libmpv thread: only hands the news to the GUI thread, once per pending frame.
void MpvVideoRenderer::onUpdate(void *self)
{
    auto *renderer = static_cast<MpvVideoRenderer *>(self);
    if (renderer->m_framePending.exchange(true))
        return;
    QMetaObject::invokeMethod(renderer, [renderer] { emit renderer->frameReady(); }, Qt::QueuedConnection);
}
