#include "PlayerApplication.h"

#include "CatalogueUpdate.h"
#include "DataDirectory.h"
#include "Dialogs.h"
#include "FileSetInstall.h"
#include "FindStationsOpener.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "PlaylistSelection.h"
#include "StationListView.h"
#include "StationLogoRows.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"
#include "TvListsCache.h"

#include <QCoreApplication>
#include <QFileInfo>

PlayerApplication::PlayerApplication(const PlayerSetup &setup)
    : m_setup(setup)
    , m_dataLock(setup.dataDirectory)
    , m_settings(SettingsFilePath(setup.dataDirectory))
    , m_library(setup.dataDirectory)
{
    if (m_setup.settingsRead)
        m_setup.settingsRead(m_settings);
    // A player killed while it replaced the favourites or the catalogue left them part old and
    // part new, every name then paired with another's link: they are made all old again before
    // anything reads them.
    if (writesDataDirectory())
        RecoverInterruptedInstall(m_setup.dataDirectory);
    connectFavourites();

    m_playlist = std::make_unique<TfrmPlaylist>(*this, m_library);
    for (int list = 0; list < ListCount; ++list)
        ShowStationLogos(m_playlist->namesList(Category(list)), m_library, Category(list), logos());
    m_lists = std::make_unique<PlaylistSelection>(*m_playlist, m_library);
    m_guide = std::make_unique<PlayerGuide>(*this);
    PlaybackSession::Setup session{m_setup.dataDirectory, writesDataDirectory(), m_setup.dialogs, m_setup.createEngine,
                                   m_setup.openInBrowser, &m_library};
    session.guides = &m_guide->shelf();
    session.guideClock = &m_guide->clock();
    m_session = std::make_unique<PlaybackSession>(std::move(session), *m_lists);
    m_guide->follow(*m_session);
    for (const Category list : {TvCategory, FavouritesCategory})
        m_playlist->namesList(list).setToolTipAddition([this, list](int row) { return m_guide->nowAndNextInList(list, row); });
    connect(m_session.get(), &PlaybackSession::playlistRead, &m_library, &StationLibrary::learnPlaylist);
    for (auto signal : {&PlaybackSession::playStarted, &PlaybackSession::stopped, &PlaybackSession::stationChanged,
                        &PlaybackSession::placeChanged})
        connect(m_session.get(), signal, this, &PlayerApplication::showPlayingLogo);

    m_extras = std::make_unique<PlayerExtras>(*this);
    m_window = std::make_unique<TForm1>(*this);
    m_playlist->setPlayerWindow(m_window.get());
    m_findStations = new FindStationsOpener({m_settings, *this, *m_guide, [this]() -> LogoLoader & { return logos(); },
                                             cacheFolder(), *m_window});
    startUpdate();
    // A session manager ending the session quits the program without closing its windows;
    // a player waiting in the tray must still write what it holds.
    connect(qApp, &QCoreApplication::aboutToQuit, m_window.get(), &TForm1::Exit1Click);
}

PlayerApplication::~PlayerApplication() = default;

void PlayerApplication::startUpdate()
{
    const QString updateServer = QString::fromUtf8(m_settings.text(UpdateServer));
    m_update = std::make_unique<CatalogueUpdate>(
        m_setup.dataDirectory, updateServer, m_library.stations(TvCategory), m_library.stations(RadioCategory),
        m_library.stations(CamsCategory), *m_setup.dialogs, *this);
    // An update installs files: only the player that holds the data directory may.
    if (writesDataDirectory())
        m_update->StartUpdateCheck();
}

// Only the player that holds the data directory writes the favourites and what is learned of
// stations; the store's words go to the status line and the error box. What an imported
// playlist carries is known of its stations from then on.
void PlayerApplication::connectFavourites()
{
    m_library.setWritable(writesDataDirectory(), dataDirectoryRefusal());
    FavouritesStore &favourites = m_library.favourites();
    connect(&favourites, &FavouritesStore::statusChanged, this, &PlayerApplication::setStatusText);
    connect(&favourites, &FavouritesStore::writeFailed, this,
            [this](const QString &boxText) { m_setup.dialogs->error(boxText); });
    connect(&favourites, &FavouritesStore::playlistImported, &m_library, &StationLibrary::learnPlaylist);
}

QString PlayerApplication::cacheFolder() const
{
    // A player that does not hold a portable folder keeps its cache where every user's is, as
    // it writes nothing in a folder another player uses.
    const bool portable = QFileInfo(m_setup.dataDirectory) == QFileInfo(QCoreApplication::applicationDirPath())
        && m_dataLock.isHeld();
    return DirectoryCacheFolder(m_setup.dataDirectory, portable);
}

FindStationsWindow *PlayerApplication::findStationsWindow() const
{
    return m_findStations->window();
}

// Appends the current station to the favourites, its link encoded again for storage, so
// that selecting the favourite later gives back exactly the same link. The same station
// may be added any number of times. It is written at once, as every change of the favourites.
void PlayerApplication::addCurrentToFavourites()
{
    const Station &current = m_session->current();
    if (current.name.isEmpty()) {
        setStatusText(tr("  Status: Please select station You wish to add."));
        return;
    }
    m_library.favourites().add(current);
}

void PlayerApplication::setCurrentStation(const Station &station)
{
    m_session->setCurrentStation(station);
}

void PlayerApplication::setStatusText(const QString &text)
{
    m_window->setStatusText(text);
}

void PlayerApplication::butPlayClick()
{
    m_session->play();
}

void PlayerApplication::prepareToPlay()
{
    m_session->prepareToPlay();
}

void PlayerApplication::prepareToPlayLink(const QByteArray &link)
{
    m_session->prepareToPlayLink(link);
}

void PlayerApplication::openFromOutside(const QByteArray &link, const QByteArray &title)
{
    m_session->openFromOutside(link, title);
}

void PlayerApplication::openFindStations()
{
    m_findStations->open();
}

void PlayerApplication::openGuide()
{
    m_guide->openWindow();
}

void PlayerApplication::setWindowsEnabled(bool enabled)
{
    m_window->setEnabled(enabled);
    m_playlist->setEnabled(enabled);
}

void PlayerApplication::closeProgram()
{
    m_window->close();
}

// A station found is known from then on by its logo and guide channel, favourite or not.
void PlayerApplication::playFoundStation(const Station &station)
{
    m_library.learn(station);
    m_session->playFoundStation(station);
}

bool PlayerApplication::addFoundStationToFavourites(const Station &station)
{
    m_library.learn(station);
    return m_library.favourites().add(station);
}
