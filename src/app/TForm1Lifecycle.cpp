#include "TForm1.h"

#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "TfrmPlaylist.h"

#include <QCloseEvent>

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // Without a window manager a shown window is never activated: its first painting stands
    // for the first activation then. Not earlier: only once the window is on the screen does
    // it know the size of its frame, which the saved window bounds include.
    if (event->type() == QEvent::Paint && !isFirstActivationDone())
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    return QWidget::event(event);
}

void TForm1::FormActivate()
{
    m_application.LoadCatalogue();
    m_application.LoadSettings();
    m_session->takeLinksFromOutside();
}

bool TForm1::isFirstActivationDone() const
{
    return m_application.isStarted();
}

void TForm1::butPlaylistClick()
{
    if (frmPlaylist->isVisible())
        frmPlaylist->hide();
    else
        showPlaylistWindow();
}

// Its place lies partly under the player's: shown, it comes above it, or the click that
// showed it would seem to do nothing.
void TForm1::showPlaylistWindow()
{
    frmPlaylist->show();
    frmPlaylist->raise();
    frmPlaylist->activateWindow();
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_application.FormClose();
    event->accept();
    emit closed();
}
