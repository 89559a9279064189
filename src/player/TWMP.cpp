/*
 * Passes the player window's Media Player-style calls straight to the media engine, one engine
 * call per method, and relays the engine's statusChanged as OnStatusChange. Its only behaviour of
 * its own is the starting volume.
 */
#include "TWMP.h"

#include "MediaEngine.h"

TWMP::TWMP(MediaEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    connect(&m_engine, &MediaEngine::statusChanged, this, &TWMP::OnStatusChange);
    // Set here because the player's gauge starts at 100 without sending it.
    m_engine.setVolume(DesignVolume);
}

void TWMP::setURL(const QByteArray &link)
{
    m_engine.setSource(link);
}

void TWMP::play()
{
    m_engine.play();
}

void TWMP::stop()
{
    m_engine.stop();
}

void TWMP::close()
{
    m_engine.close();
}

void TWMP::show()
{
    m_engine.setShown(true);
}

void TWMP::hide()
{
    m_engine.setShown(false);
}

void TWMP::setVolume(int percent)
{
    m_engine.setVolume(percent);
}

void TWMP::setMute(bool muted)
{
    m_engine.setMute(muted);
}

void TWMP::setStretchToFit(bool fit)
{
    m_engine.setFit(fit);
}

void TWMP::setFullScreen(bool fullScreen)
{
    m_engine.setFullScreen(fullScreen);
}

QString TWMP::status() const
{
    return m_engine.statusText();
}
