#include "TForm1.h"


#include "CatalogueFiles.h"
#include "PlaybackSession.h"
#include "StatusLine.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "TfrmPlaylist.h"

#include <QCloseEvent>

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // Without a window manager a shown window is never activated: its first painting stands
    // for the first activation then. Not earlier: only once the window is on the screen does
    // it know the size of its frame, which the saved window bounds include.
    if (event->type() == QEvent::Paint && !firstActivationDone)
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    return QWidget::event(event);
}

void TForm1::FormActivate()
{
    LoadCatalogue();
    LoadSettings();
    firstActivationDone = true;
    m_session->takeLinksFromOutside();
}

void TForm1::LoadCatalogue()
{
    if (firstActivationDone)
        return;
    // The update check starts before the window is first shown: what it has said by now (a
    // server that sent no station list, a certificate that cannot be trusted) stays on the
    // status line rather than being covered by the report of the loading.
    const bool updateSpoke = statusText() != ReadyStatus();
    const bool complete = m_library.loadCatalogue();
    if (!complete)
        setStatusText(tr("  Status: Files are missing! Please reinstall!"));
    else if (!writesDataDirectory())
        setStatusText(StatusLine(dataDirectoryRefusal() + tr(": nothing will be saved.")));
    else if (!updateSpoke)
        setStatusText(tr("  Status: Database loaded."));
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

void TForm1::setWindowsEnabled(bool enabled)
{
    setEnabled(enabled);
    frmPlaylist->setEnabled(enabled);
}

void TForm1::closeProgram()
{
    close();
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Nothing plays on while the program ends, nor comes back by itself as a dropped live
    // stream does.
    m_session->guarded([this] {
        m_session->mediaPlayer().stop();
        m_session->realPlayer().DoStop();
    });
    FormClose();
    event->accept();
    frmPlaylist->hide();
    emit closed();
}

// A window closed before its first activation never loaded the settings or the
// favourites (a catalogue update can finish and close the program that early): writing
// its empty lists and default bounds would wipe the user's own. A second player on the
// same folder would undo what the first one saves.
void TForm1::FormClose()
{
    if (firstActivationDone && writesDataDirectory())
        SaveSettings();
}
