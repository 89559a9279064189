#include "TForm1.h"

#include "Dialogs.h"
#include "PlaybackSession.h"

// Only the player that holds the data directory writes the favourites and what is learned of
// stations; the store's words go to the status line and the error box. What an imported
// playlist carries is known of its stations from then on.
void TForm1::connectFavourites()
{
    m_library.setWritable(writesDataDirectory(), dataDirectoryRefusal());
    FavouritesStore &favourites = m_library.favourites();
    connect(&favourites, &FavouritesStore::statusChanged, this, &TForm1::setStatusText);
    connect(&favourites, &FavouritesStore::writeFailed, this,
            [this](const QString &boxText) { m_setup.dialogs->error(boxText); });
    connect(&favourites, &FavouritesStore::playlistImported, &m_library, &StationLibrary::learnPlaylist);
}

// Appends the current station to the favourites, its link encoded again for storage, so
// that selecting the favourite later gives back exactly the same link. The same station
// may be added any number of times. It is written at once, as every change of the favourites.
void TForm1::butAddtoFavClick()
{
    const Station &current = m_session->current();
    if (current.name.isEmpty()) {
        setStatusText(tr("  Status: Please select station You wish to add."));
        return;
    }
    m_library.favourites().add(current);
}
