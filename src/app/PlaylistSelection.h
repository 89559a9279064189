#pragma once

#include "StationSelection.h"

class TfrmPlaylist;

// The playlist window's lists as the playback session moves through them.
class PlaylistSelection : public StationSelection
{
public:
    explicit PlaylistSelection(TfrmPlaylist &playlist)
        : m_playlist(playlist)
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
};
