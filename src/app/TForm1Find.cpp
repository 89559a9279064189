#include "TForm1.h"

#include "DataDirectory.h"
#include "FindStationsOpener.h"
#include "PlayerGuide.h"
#include "PlaybackSession.h"
#include "TvListsCache.h"

#include <QCoreApplication>
#include <QFileInfo>

void TForm1::openFindStations()
{
    m_findStations->open();
}

FindStationsWindow *TForm1::findStationsWindow() const
{
    return m_findStations->window();
}

void TForm1::openGuide()
{
    m_guide->openWindow();
}

QString TForm1::cacheFolder() const
{
    // A player that does not hold a portable folder keeps its cache where every user's is, as
    // it writes nothing in a folder another player uses.
    const bool portable = QFileInfo(m_setup.dataDirectory) == QFileInfo(QCoreApplication::applicationDirPath())
        && m_dataLock.isHeld();
    return DirectoryCacheFolder(m_setup.dataDirectory, portable);
}

// A station found is known from then on by its logo and guide channel, favourite or not.
void TForm1::playFoundStation(const Station &station)
{
    m_library.learn(station);
    m_session->playFoundStation(station);
}

bool TForm1::addFoundStationToFavourites(const Station &station)
{
    m_library.learn(station);
    return m_library.favourites().add(station);
}
