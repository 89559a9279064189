#include "PlayerApplication.h"

#include "Dialogs.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "StatusLine.h"
#include "TForm1.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "TfrmPlaylist.h"

#include <QFileInfo>

void PlayerApplication::LoadCatalogue()
{
    if (m_started)
        return;
    // The update check starts before the window is first shown: what it has said by now (a
    // server that sent no station list, a certificate that cannot be trusted) stays on the
    // status line rather than being covered by the report of the loading.
    const bool updateSpoke = m_window->statusText() != TForm1::ReadyStatus();
    const bool complete = m_library.loadCatalogue();
    if (!complete)
        setStatusText(tr("  Status: Files are missing! Please reinstall!"));
    else if (!writesDataDirectory())
        setStatusText(StatusLine(dataDirectoryRefusal() + tr(": nothing will be saved.")));
    else if (!updateSpoke)
        setStatusText(tr("  Status: Database loaded."));
}

void PlayerApplication::LoadSettings()
{
    if (m_started)
        return;
    if (m_settings.readFailed())
        setStatusText(StatusLine(tr("Unable to read %1! Defaults used.").arg(QFileInfo(m_settings.path()).fileName())));
    m_window->restorePlaces(m_settings);
    m_extras->followSettings(m_settings);
    m_session->followSettings(m_settings, cacheFolder());
    m_playlist->PageControl1Change();
    m_library.favourites().load();
    m_guide->activate(m_settings);
    m_started = true;
}

void PlayerApplication::SaveSettings()
{
    m_window->keepPlaces(m_settings);
    // Written at every close, set or not, as the keys of the windows are.
    for (const Setting key : {Notify, ResumeLast, Levelling, Prefetch})
        m_settings.setInteger(key, m_settings.integer(key));
    // The favourites are the user's own work, the settings only where things were: the
    // favourites are written whatever becomes of the settings file.
    m_library.favourites().save();
    // A settings file that could not be read is left as it is: rewritten, it would lose
    // whatever it holds besides this program's keys.
    if (!m_settings.readFailed() && !m_settings.save())
        m_setup.dialogs->error(tr("Unable to write to %1").arg(m_settings.path()));
}

// Nothing plays on while the program ends, nor comes back by itself as a dropped live stream
// does. A player closed before its first activation never loaded the settings or the
// favourites (a catalogue update can finish and close the program that early): writing its
// empty lists and default bounds would wipe the user's own. A second player on the same
// folder would undo what the first one saves.
void PlayerApplication::FormClose()
{
    m_session->guarded([this] {
        m_session->mediaPlayer().stop();
        m_session->realPlayer().DoStop();
    });
    if (m_started && writesDataDirectory())
        SaveSettings();
    m_playlist->hide();
}
