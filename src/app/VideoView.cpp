#include "VideoView.h"

#include "EngineError.h"
#include "MediaEngine.h"
#include "VideoRenderer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

void *glProcAddress(void *context, const char *name)
{
    return reinterpret_cast<void *>(static_cast<QOpenGLContext *>(context)->getProcAddress(name));
}

// Qt 6.4 crashes with an OpenGL widget on the offscreen platform; elsewhere a context that
// cannot be made means there is no OpenGL to draw with.
bool canDrawWithOpenGL()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QOpenGLContext probe;
    return probe.create();
}

} // namespace

// Draws through the engine's renderer. The renderer is set up whenever this widget's
// context is made (again after the widget moves into another window, as in full screen)
// and shut down before that context goes away.
class VideoSurface : public QOpenGLWidget
{
public:
    VideoSurface(VideoRenderer &renderer, std::function<void()> onFailure, QWidget *parent)
        : QOpenGLWidget(parent)
        , m_renderer(&renderer)
        , m_onFailure(std::move(onFailure))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(m_renderer, &VideoRenderer::frameReady, this, qOverload<>(&QWidget::update));
        connect(m_renderer, &VideoRenderer::aboutToClose, this, &VideoSurface::release);
    }

    ~VideoSurface() override { release(); }

    void release()
    {
        if (!m_initialized || !m_renderer)
            return;
        makeCurrent();
        try {
            m_renderer->shutdown();
        } catch (const EngineError &error) {
            qWarning("%s", error.what());
        }
        doneCurrent();
        m_initialized = false;
    }

protected:
    void initializeGL() override
    {
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &VideoSurface::release,
                Qt::UniqueConnection);
        try {
            m_initialized = m_renderer && m_renderer->initialize(&glProcAddress, context());
        } catch (const EngineError &error) {
            qWarning("%s", error.what());
            m_initialized = false;
        }
        if (!m_initialized)
            QMetaObject::invokeMethod(this, m_onFailure, Qt::QueuedConnection);
    }

    void paintGL() override
    {
        if (m_initialized && m_renderer) {
            const qreal ratio = devicePixelRatioF();
            try {
                m_renderer->render(int(defaultFramebufferObject()), qRound(width() * ratio), qRound(height() * ratio));
                return;
            } catch (const EngineError &error) {
                qWarning("%s", error.what());
            }
        }
        QOpenGLFunctions *gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }

private:
    QPointer<VideoRenderer> m_renderer;
    std::function<void()> m_onFailure;
    bool m_initialized = false;
};

VideoView::VideoView(MediaEngine &engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(&engine)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (VideoRenderer *renderer = engine.videoRenderer(); renderer && canDrawWithOpenGL()) {
        m_surface = new VideoSurface(*renderer, [this] { dropSurface(); }, this);
        layout->addWidget(m_surface);
    }

    connect(&engine, &MediaEngine::shownChanged, this, [this](bool shown) {
        if (!m_fullScreen)
            setVisible(shown);
    });
    connect(&engine, &MediaEngine::fullScreenChanged, this, &VideoView::followFullScreen);
    if (!engine.isShown())
        hide();
}

VideoView::~VideoView()
{
    delete m_surface;
}

bool VideoView::drawsVideo() const
{
    return m_surface != nullptr;
}

// Runs from the surface's own queued call: it may only be deleted once that call is over.
void VideoView::dropSurface()
{
    if (!m_surface)
        return;
    m_surface->hide();
    m_surface->deleteLater();
    m_surface = nullptr;
}

void VideoView::followFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    if (parentWidget())
        setWindowFlag(Qt::Window, fullScreen);
    if (fullScreen) {
        showFullScreen();
        activateWindow();
        setFocus();
        return;
    }
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setVisible(!m_engine || m_engine->isShown());
}

void VideoView::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    if (!m_engine) {
        followFullScreen(false);
        return;
    }
    try {
        m_engine->setFullScreen(false);
    } catch (const EngineError &error) {
        qWarning("%s", error.what());
        followFullScreen(false);
    }
}

void VideoView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_fullScreen) {
        leaveFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_fullScreen) {
        leaveFullScreen();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void VideoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftButtonReleased();
    QWidget::mouseReleaseEvent(event);
}

// Closing the full-screen window from the window manager only ends full screen.
void VideoView::closeEvent(QCloseEvent *event)
{
    if (m_fullScreen) {
        event->ignore();
        leaveFullScreen();
        return;
    }
    QWidget::closeEvent(event);
}
