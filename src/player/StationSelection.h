#pragma once

#include "CatalogueFiles.h"

// The lists the listener picks stations from, as navigation sees them: a selection per list,
// which the playlist window shows. The session moves it; the lists make the entry current.
class StationSelection
{
public:
    virtual ~StationSelection() = default;

    virtual int count(Category list) const = 0;
    // -1 when the list has no selection.
    virtual int selectedRow(Category list) const = 0;
    // The link of an entry, as it plays.
    virtual QByteArray linkAt(Category list, int row) const = 0;
    // Moves the selection as the program does: the entry does not become current by it.
    virtual void setSelectedRow(Category list, int row) = 0;
    // Makes the list's selected entry the current station, as a listener's pick does.
    virtual void makeSelectionCurrent(Category list) = 0;
    virtual bool isRandomMode() const = 0;
};
