#include "TForm1.h"

#include "DataDirectory.h"
#include "FindStationsWindow.h"
#include "FoundStationsModel.h"
#include "PlayerGuide.h"
#include "SearchPanel.h"
#include "TvTab.h"
#include "PlaybackSession.h"
#include "TvListsCache.h"

#include <QCoreApplication>
#include <QFileInfo>

void TForm1::openFindStations()
{
    // One still open keeps its searches until it is closed.
    if (m_findStations && m_findStationsOutdated && !m_findStations->isVisible()) {
        delete m_findStations;
        m_findStations = nullptr;
    }
    if (!m_findStations) {
        m_findStationsOutdated = false;
        const FindStationsWindow::Setup setup{QString::fromUtf8(m_settings.text(RadioDirectories)),
                                              QString::fromUtf8(m_settings.text(TvDirectories)), cacheFolder()};
        m_findStations = new FindStationsWindow(setup, *this, this);
        m_findStations->showLogos(logos());
        m_findStations->tvTab().panel().model().setToolTipAddition(
            [this](const Station &station) { return m_guide->nowAndNextOfFound(station); });
    }
    m_findStations->bringUp();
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

void TForm1::directoriesChanged()
{
    m_findStationsOutdated = true;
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
