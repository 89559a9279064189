#include "TForm1.h"

#include "DataDirectory.h"
#include "FindStationsWindow.h"
#include "LinkCodec.h"
#include "OutsideLink.h"
#include "ProfileFile.h"
#include "SettingKeys.h"
#include "StationList.h"
#include "TfrmPlaylist.h"
#include "TvListsCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void TForm1::openFindStations()
{
    if (!m_findStations) {
        const ProfileFile settings(SettingsFilePath(m_setup.dataDirectory));
        const auto text = [&settings](const char *key) {
            return QString::fromUtf8(settings.readString(SettingsSection, key).value_or(QByteArray()));
        };
        const bool portable = QFileInfo(m_setup.dataDirectory) == QFileInfo(QCoreApplication::applicationDirPath());
        const FindStationsWindow::Setup setup{text(RadioDirectoryKey), text(TvDirectoryKey),
                                              DirectoryCacheFolder(m_setup.dataDirectory, portable)};
        m_findStations = new FindStationsWindow(setup, *this, this);
    }
    m_findStations->bringUp();
}

void TForm1::playFoundStation(const FoundStation &station)
{
    const StreamRequest request{station.referrer, station.userAgent};
    if (request.isEmpty())
        m_streamRequests.remove(station.link);
    else
        m_streamRequests.insert(station.link, request);
    // The window stays in front to play the next result: only a playlist link takes the way
    // of a link from outside, which reads it and brings the player up.
    if (CheckOutsideLink(station.link, QDir::currentPath()).kind == OutsideLink::Kind::Playlist) {
        openFromOutside(station.link, station.name);
        return;
    }
    setCurrentStation(station.name, station.link);
    butPlayClick();
}

bool TForm1::addFoundStationToFavourites(const FoundStation &station)
{
    const StreamRequest request{station.referrer, station.userAgent};
    if (!request.isEmpty())
        m_streamRequests.insert(station.link, request);
    return addStationToFavourites(station.name, station.link);
}

// Only what a favourite needs goes to the side file; stations merely played are forgotten.
StreamRequests TForm1::favouriteRequests() const
{
    const StationList &favourites = frmPlaylist->stations(FavouritesCategory);
    StreamRequests kept;
    for (qsizetype row = 0; row < favourites.count(); ++row) {
        const std::optional<QByteArray> stored = favourites.link(row);
        if (!stored)
            continue;
        const QByteArray link = DecodeStoredLink(*stored);
        const auto request = m_streamRequests.constFind(link);
        if (request != m_streamRequests.cend())
            kept.insert(link, *request);
    }
    return kept;
}
