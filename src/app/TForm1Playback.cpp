// The player window's side of playback: its buttons, keys and tray items hand their action to
// the session, and it shows what the session tells.
#include "TForm1.h"

#include "PlayerPanel.h"

#include "ButtonFaces.h"
#include "DisplayText.h"
#include "DroppedLinks.h"
#include "MediaEngine.h"
#include "PictureButton.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "TRealAudio.h"
#include "TfrmPlaylist.h"
#include "VideoView.h"
#include "VolumeGauge.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

void TForm1::connectSession()
{
    PlaybackSession *session = m_session;
    connect(session, &PlaybackSession::statusChanged, this, &TForm1::setStatusText);
    // The pressed face is painted before the engines take their time, without taking any
    // other event meanwhile: a second click must not start a play inside this one.
    connect(session, &PlaybackSession::playStarting, this, [this] {
        m_panel->butPlay->setPicture(ButtonFace(Face::Play, true));
        m_panel->butPlay->repaint();
    });
    connect(session, &PlaybackSession::playStarted, this, &TForm1::showPlaying);
    connect(session, &PlaybackSession::playingRenamed, this, &TForm1::showPlaying);
    connect(session, &PlaybackSession::stopped, this, [this] { m_panel->butPlay->setPicture(ButtonFace(Face::Play, false)); });
    connect(session, &PlaybackSession::volumeChanged, m_panel->Volume, &VolumeGauge::setProgress);
    connect(session, &PlaybackSession::windowsWanted, this, [this] {
        c1Click();
        raise();
        // A list just opened is what the user looks at next, in a window the player would cover.
        if (frmPlaylist->activePage() == OpenedCategory)
            frmPlaylist->raise();
    });
    connect(session, &PlaybackSession::exitWanted, this, &TForm1::Exit1Click);
    // The entries of a playlist just opened are there to move through: their list comes up.
    connect(&m_application.library(), &StationLibrary::openedListChanged, this, &TForm1::showPlaylistWindow);
}

void TForm1::showPlaying()
{
    const QString name = DisplayText(m_session->playing().name);
    m_panel->showPlaying(tr("Actual Playing: ") + name, name);
}

void TForm1::butPlayClick()
{
    m_session->play();
}

void TForm1::butAddtoFavClick()
{
    m_application.addCurrentToFavourites();
}

void TForm1::butStopClick()
{
    m_session->stop();
}

void TForm1::butNextClick()
{
    m_session->selectNext();
}

void TForm1::butPrevClick()
{
    m_session->selectPrevious();
}

void TForm1::rvideoLButtonUp()
{
    m_session->guarded([this] {
        if (m_session->realPlayer().GetFullScreen())
            m_session->realPlayer().SetOriginalSize();
    });
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedLinks(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QByteArrayList links = DroppedLinks(*event->mimeData());
    if (links.isEmpty())
        return;
    event->acceptProposedAction();
    m_session->openFromOutside(links.first(), {});
}
