#include "TForm1.h"

#include "ButtonFaces.h"
#include "MediaEngine.h"
#include "PictureButton.h"
#include "PlayerPanel.h"
#include "VideoArea.h"
#include "PlaybackSession.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "VolumeGauge.h"
#include "WindowFullScreen.h"

#include <QCheckBox>
#include <QKeyEvent>

void TForm1::VolumeMouseDown()
{
    volumeDragging = true;
}

// While a button is held on the gauge, its value follows the mouse at two steps a pixel;
// the gauge clamps what lies outside 0..100.
void TForm1::VolumeMouseMove(int x)
{
    if (volumeDragging)
        m_panel->Volume->setProgress(2 * x);
}

void TForm1::VolumeMouseUp()
{
    volumeDragging = false;
}

VolumeGauge &TForm1::volumeGauge()
{
    return *m_panel->Volume;
}

// The volume is the session's: the gauge shows it, and a move of the gauge sets it.
void TForm1::VolumeChange()
{
    m_session->setVolume(m_panel->Volume->progress());
}

bool TForm1::isSoundOn() const
{
    return m_session->isSoundOn();
}

void TForm1::butVolMouseDown()
{
    m_panel->butVol->setPicture(ButtonFace(isSoundOn() ? Face::SoundOn : Face::SoundOff, true));
}

void TForm1::butVolClick()
{
    m_session->toggleSound();
}

void TForm1::butVolMouseUp()
{
    m_panel->butVol->setPicture(ButtonFace(isSoundOn() ? Face::SoundOn : Face::SoundOff, false));
}

void TForm1::chkStretchClick()
{
    m_session->guarded([this] {
        const bool fit = m_panel->chkStretch->isChecked();
        m_session->mediaPlayer().setStretchToFit(fit);
        m_session->realPlayer().SetOwnSize(!fit);
        m_session->realPlayer().SetScaleToFit(fit);
    });
}

// Full screen goes to the engine of the last play; an engine that cannot do it is simply
// left as it is.
void TForm1::butFullScreenClick()
{
    try {
        if (m_session->usesRealPlayer())
            m_session->realPlayer().SetFullScreen();
        else
            m_session->mediaPlayer().setFullScreen(true);
    } catch (const EngineError &) {
    }
}

// The ways out of full screen that do not start at an engine (the window manager ending it,
// hiding to the tray, playing on the other engine) end it here: the engines leave it, and the
// panel and the window come back even when an engine refuses.
void TForm1::leaveFullScreen()
{
    videoArea->leaveEngineFullScreen();
    m_fullScreen->follow(false);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_session->guarded([this] {
        if (m_session->mediaPlayerEngine().isFullScreen())
            m_session->mediaPlayer().setFullScreen(false);
        if (m_session->realPlayer().GetFullScreen())
            m_session->realPlayer().SetOriginalSize();
    });
}
