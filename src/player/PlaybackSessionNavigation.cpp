#include "PlaybackSession.h"

#include "StationSelection.h"

// The first of the TV, radio, cams, favourites and opened lists that has a selection, or -1.
int PlaybackSession::activeList() const
{
    for (int list = 0; list < ListCount; ++list) {
        if (m_lists.selectedRow(Category(list)) >= 0)
            return list;
    }
    return -1;
}

void PlaybackSession::moveSelection(Category list, int row)
{
    m_lists.setSelectedRow(list, row);
    m_lists.makeSelectionCurrent(list);
}

void PlaybackSession::selectNext()
{
    stepStation(+1);
}

void PlaybackSession::selectPrevious()
{
    stepStation(-1);
}

void PlaybackSession::stepStation(int step)
{
    m_lastStep = step;
    if (m_lists.isRandomMode()) {
        selectRandom();
        return;
    }
    const int list = activeList();
    if (list < 0) {
        setStatus(tr("Select..."));
        return;
    }
    const int row = m_lists.selectedRow(Category(list));
    const int count = m_lists.count(Category(list));
    moveSelection(Category(list), (row + step + count) % count);
}

// The draw is over count - 1 entries, so in a list of two or more the last entry is never
// picked; users know the random mode this way, and it is kept.
void PlaybackSession::selectRandom()
{
    const int list = activeList();
    if (list < 0) {
        setStatus(tr("Select..."));
        return;
    }
    moveSelection(Category(list), drawRandom(m_lists.count(Category(list)) - 1));
}

int PlaybackSession::drawRandom(int range)
{
    m_randomSeed = m_randomSeed * 134775813u + 1u;
    return int((quint64(quint32(range)) * m_randomSeed) >> 32);
}

void PlaybackSession::useList(Category list)
{
    if (m_lists.selectedRow(list) >= 0)
        return;
    for (int other = 0; other < ListCount; ++other)
        m_lists.setSelectedRow(Category(other), other == list ? 1 : -1);
}
