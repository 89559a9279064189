#pragma once

#include "StationSelection.h"

class StationLibrary;
class TfrmPlaylist;

// The library's lists, with the selections the playlist window shows, as the playback session
// moves through them.
class PlaylistSelection : public StationSelection
{
public:
    PlaylistSelection(TfrmPlaylist &playlist, const StationLibrary &library)
        : m_playlist(playlist)
        , m_library(library)
    {
    }

    int count(Category list) const override;
    int selectedRow(Category list) const override;
    QByteArray linkAt(Category list, int row) const override;
    void setSelectedRow(Category list, int row) override;
    void makeSelectionCurrent(Category list) override;
    bool isRandomMode() const override;

private:
    TfrmPlaylist &m_playlist;
    const StationLibrary &m_library;
};
