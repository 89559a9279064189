#include "TForm1.h"

#include "Dialogs.h"
#include "PlaybackSession.h"

// Only the player that holds the data directory writes the favourites; the store's words go
// to the status line and the error box.
void TForm1::connectFavourites()
{
    m_favourites.setWritable(writesDataDirectory(), dataDirectoryRefusal());
    connect(&m_favourites, &FavouritesStore::statusChanged, this, &TForm1::setStatusText);
    connect(&m_favourites, &FavouritesStore::writeFailed, this,
            [this](const QString &boxText) { m_setup.dialogs->error(boxText); });
}

// Appends the current station to the favourites, its link encoded again for storage, so
// that selecting the favourite later gives back exactly the same link. The same station
// may be added any number of times. It is written at once, as every change of the favourites.
void TForm1::butAddtoFavClick()
{
    const Station &current = m_session->current();
    if (current.name.isEmpty()) {
        setStatusText(QStringLiteral("  Status: Please select station You wish to add."));
        return;
    }
    m_favourites.add(current);
}
