#include "TForm1.h"

#include "CatalogueFiles.h"
#include "Dialogs.h"
#include "PlaybackSession.h"
#include "TfrmPlaylist.h"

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
    frmPlaylist->addStation(current.name, current.link, current.request);
}

bool TForm1::SaveFavourites()
{
    if (!writesDataDirectory()) {
        setStatusText(QStringLiteral("  Status: Another player uses this folder: the favourites were not changed."));
        return false;
    }
    if (WriteFavouriteFiles(m_setup.dataDirectory, frmPlaylist->stations(FavouritesCategory),
                            frmPlaylist->favouriteRequests()))
        return true;
    m_setup.dialogs->error(QStringLiteral("Unable to write the favourites!"));
    setStatusText(QStringLiteral("  Status: The favourites were not changed."));
    return false;
}
