#include "TForm1.h"

#include "StationListView.h"
#include "TfrmPlaylist.h"

// The first of the TV, radio, cameras and favourites lists that has a selection, or -1.
int TForm1::activeList() const
{
    for (int category = 0; category < CategoryCount; ++category) {
        if (frmPlaylist->namesList(Category(category)).selectedRow() >= 0)
            return category;
    }
    return -1;
}

void TForm1::moveSelection(Category list, int row)
{
    frmPlaylist->namesList(list).setSelectedRow(row);
    frmPlaylist->SelectStation(list);
}

void TForm1::butNextClick()
{
    stepStation(+1);
}

void TForm1::butPrevClick()
{
    stepStation(-1);
}

// Moves the active list's selection one entry on or back, wrapping at both ends, and makes
// the entry current; in random mode it picks a random entry instead.
void TForm1::stepStation(int step)
{
    if (frmPlaylist->isRandomChecked()) {
        SelectRandomStation();
        return;
    }
    const int list = activeList();
    if (list < 0) {
        setStatusText(QStringLiteral("  Status: Select..."));
        return;
    }
    const int row = frmPlaylist->namesList(Category(list)).selectedRow();
    const int count = int(frmPlaylist->stations(Category(list)).count());
    moveSelection(Category(list), (row + step + count) % count);
}

// The draw is over count - 1 entries, so in a list of two or more the last entry is never
// picked; users know the random mode this way, and it is kept.
void TForm1::SelectRandomStation()
{
    const int list = activeList();
    if (list < 0) {
        setStatusText(QStringLiteral("  Status: Select..."));
        return;
    }
    const int count = int(frmPlaylist->stations(Category(list)).count());
    moveSelection(Category(list), drawRandom(count - 1));
}

int TForm1::drawRandom(int range)
{
    m_randomSeed = m_randomSeed * 134775813u + 1u;
    return int((quint64(quint32(range)) * m_randomSeed) >> 32);
}

// The tray submenus work on their own list: when it has no selection, its second entry is
// selected (by the program, so the current station stays what it was) and the other lists
// lose theirs.
void TForm1::switchToList(Category category)
{
    if (frmPlaylist->namesList(category).selectedRow() >= 0)
        return;
    for (int other = 0; other < CategoryCount; ++other)
        frmPlaylist->namesList(Category(other)).setSelectedRow(other == category ? 1 : -1);
}

void TForm1::NEXT1Click()
{
    switchToList(RadioCategory);
    butNextClick();
}

void TForm1::PLAY1Click()
{
    switchToList(RadioCategory);
    butPlayClick();
}

void TForm1::STOP1Click()
{
    butStopClick();
}

void TForm1::PREV1Click()
{
    switchToList(RadioCategory);
    butPrevClick();
}

void TForm1::NEXT2Click()
{
    switchToList(FavouritesCategory);
    butNextClick();
}

void TForm1::PLAY2Click()
{
    switchToList(FavouritesCategory);
    butPlayClick();
}

void TForm1::STOP2Click()
{
    switchToList(FavouritesCategory);
    butStopClick();
}

void TForm1::PREV2Click()
{
    switchToList(FavouritesCategory);
    butPrevClick();
}

void TForm1::randomize1Click()
{
    frmPlaylist->setRandomChecked(randomize1->isChecked());
}
