#include "VideoView.h"

#include "EngineError.h"
#include "MediaEngine.h"
#include "VideoRenderer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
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
// context is made (again after the widget moves into another window) and shut down before
// that context goes away.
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
        // The context is destroyed by ~QOpenGLWidget, when this class's part of the object is
        // gone already: the connection belongs to a member, which ends before that.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, &m_contextWatch, [this] { release(); });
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
    QObject m_contextWatch;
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
    // Made after the engine has handed out the news that came with the video (its status
    // among them): loading the OpenGL driver takes a while.
    if (VideoRenderer *renderer = engine.videoRenderer()) {
        connect(renderer, &VideoRenderer::videoStarted, this, &VideoView::makeSurface, Qt::QueuedConnection);
        connect(renderer, &VideoRenderer::videoEnded, this, &VideoView::hideSurface);
    }

    connect(&engine, &MediaEngine::shownChanged, this, &QWidget::setVisible);
    connect(&engine, &MediaEngine::fullScreenChanged, this, [this](bool fullScreen) {
        if (fullScreen)
            setFocus();
    });
    if (!engine.isShown())
        hide();
}

VideoView::~VideoView()
{
    delete m_surface;
}

bool VideoView::drawsVideo() const
{
    return m_surface && !m_surface->isHidden();
}

void VideoView::makeSurface()
{
    if (m_surface) {
        m_surface->show();
        return;
    }
    if (m_surfaceRefused || !m_engine)
        return;
    VideoRenderer *renderer = m_engine->videoRenderer();
    if (!renderer || !canDrawWithOpenGL()) {
        m_surfaceRefused = true;
        return;
    }
    // The first OpenGL surface in a window makes Qt create the window's native window again,
    // able to compose OpenGL this time: it flickers once, which is the price of not loading
    // the driver at start.
    m_surface = new VideoSurface(*renderer, [this] { dropSurface(); }, this);
    layout()->addWidget(m_surface);
    // Sized and shown at once, its context and the renderer are set up with the next paint
    // rather than after another round of layout.
    m_surface->setGeometry(rect());
    m_surface->show();
}

// The surface keeps its context, and the renderer with it, for the next media with a picture:
// only the area shows what it shows without one.
void VideoView::hideSurface()
{
    if (!m_surface)
        return;
    m_surface->hide();
    update();
}

// Runs from the surface's own queued call: it may only be deleted once that call is over.
void VideoView::dropSurface()
{
    m_surfaceRefused = true;
    if (!m_surface)
        return;
    m_surface->hide();
    m_surface->deleteLater();
    m_surface = nullptr;
}

// Escape or a double click ends full screen; the engine tells the player window, which
// brings its panels back.
void VideoView::leaveFullScreen()
{
    if (!m_engine || !m_engine->isFullScreen())
        return;
    try {
        m_engine->setFullScreen(false);
    } catch (const EngineError &error) {
        qWarning("%s", error.what());
    }
}

void VideoView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_engine && m_engine->isFullScreen()) {
        leaveFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_engine && m_engine->isFullScreen()) {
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

void VideoView::setLogo(const QImage &logo, const QString &caption)
{
    m_logo = logo;
    m_caption = caption;
    update();
}

void VideoView::paintEvent(QPaintEvent *event)
{
    if (m_logo.isNull() || drawsVideo()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), window()->palette().color(QPalette::Window));
    // A margin around the logo, so that it reads as a picture of the station and not a fill;
    // a caption takes a line of its own beneath.
    const int captionHeight = m_caption.isEmpty() ? 0 : 2 * fontMetrics().height();
    const QSize room = (rect().size() - QSize(0, captionHeight)) * 4 / 5;
    const QSize size = m_logo.size().scaled(room, Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - captionHeight - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_logo);
    if (!m_caption.isEmpty()) {
        painter.setPen(window()->palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, target.bottom() + 1, width(), captionHeight), Qt::AlignCenter, m_caption);
    }
}
