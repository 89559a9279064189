#pragma once

#include "StationSelection.h"

// Lists with no stations at all, for a session that plays only what a test gives it.
class NoLists : public StationSelection
{
public:
    int count(Category) const override { return 0; }
    int selectedRow(Category) const override { return -1; }
    QByteArray linkAt(Category, int) const override { return {}; }
    void setSelectedRow(Category, int) override {}
    void makeSelectionCurrent(Category) override {}
    bool isRandomMode() const override { return false; }
};
