/*
 * Answers the playback session's questions about each list: counts and playable links come from
 * the station library, while the selected row is read from and moved in the playlist window's list
 * for that category, and making it current goes through the window's SelectStation.
 */
#include "PlaylistSelection.h"

#include "StationLibrary.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

int PlaylistSelection::count(Category list) const
{
    return int(m_library.stations(list).count());
}

int PlaylistSelection::selectedRow(Category list) const
{
    return m_playlist.namesList(list).selectedRow();
}

QByteArray PlaylistSelection::linkAt(Category list, int row) const
{
    return m_library.stations(list).playableLink(row);
}

void PlaylistSelection::setSelectedRow(Category list, int row)
{
    m_playlist.namesList(list).setSelectedRow(row);
}

void PlaylistSelection::makeSelectionCurrent(Category list)
{
    m_playlist.SelectStation(list);
}

bool PlaylistSelection::isRandomMode() const
{
    return m_playlist.isRandomChecked();
}
