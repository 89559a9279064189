/*
 * Stacks one VideoView per engine in a black widget, with both views in the layout and each shown
 * or hidden by its own engine. The area relays each engine's full-screen changes, and emits
 * fullScreenEngineHidden when an engine is hidden while still full screen. leaveEngineFullScreen
 * and showLogo act on both engines or views alike.
 */
#include "VideoArea.h"

#include "EngineError.h"
#include "MediaEngine.h"
#include "VideoView.h"

#include <QStackedLayout>

VideoArea::VideoArea(MediaEngine &mediaPlayer, MediaEngine &realPlayer, QWidget *parent)
    : QWidget(parent)
    , m_mediaPlayer(mediaPlayer)
    , m_realPlayer(realPlayer)
{
    setObjectName(QStringLiteral("videoArea"));
    // The black window colour shows wherever neither view covers the area.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    auto *stack = new QStackedLayout(this);
    // StackAll keeps every view visible rather than only the current one; which view shows is left
    // to each view following its engine.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *mediaPlayerView = new VideoView(mediaPlayer, this);
    mediaPlayerView->setObjectName(QStringLiteral("WMP"));
    m_realPlayerView = new VideoView(realPlayer, this);
    m_realPlayerView->setObjectName(QStringLiteral("rvideo"));
    // Both views take the focus for the playback keys; only one shows at a time.
    for (VideoView *view : {mediaPlayerView, m_realPlayerView}) {
        view->setAccessibleName(tr("Picture"));
        view->setAccessibleDescription(tr("The station's picture; a double click or F shows it on the whole screen"));
    }
    m_mediaPlayerView = mediaPlayerView;
    stack->addWidget(mediaPlayerView);
    stack->addWidget(m_realPlayerView);

    for (MediaEngine *engine : {&m_mediaPlayer, &m_realPlayer}) {
        connect(engine, &MediaEngine::fullScreenChanged, this, &VideoArea::fullScreenChanged);
        // The engine is captured so the full-screen check reads the engine that was hidden, not
        // the other one.
        connect(engine, &MediaEngine::shownChanged, this, [this, engine](bool shown) {
            if (!shown && engine->isFullScreen())
                emit fullScreenEngineHidden();
        });
    }
}

void VideoArea::leaveEngineFullScreen()
{
    for (MediaEngine *engine : {&m_mediaPlayer, &m_realPlayer}) {
        // An EngineError is swallowed per engine, so a failure on the first still lets the second
        // leave full screen.
        try {
            if (engine->isFullScreen())
                engine->setFullScreen(false);
        } catch (const EngineError &) {
        }
    }
}

void VideoArea::showLogo(const QImage &logo, const QString &caption)
{
    // Both views get the logo, so whichever one shows has it.
    m_mediaPlayerView->setLogo(logo, caption);
    m_realPlayerView->setLogo(logo, caption);
}
