#include "PlayerGuide.h"

#include "DisplayText.h"
#include "GuideGrid.h"
#include "GuideService.h"
#include "GuideWindow.h"
#include "LinkCodec.h"
#include "PlaybackSession.h"
#include "StationList.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QSet>

PlayerGuide::PlayerGuide(TForm1 &player)
    : m_player(player)
    , m_service(std::make_unique<GuideService>(
          GuideService::Setup{QDir(player.cacheFolder()).filePath(QStringLiteral("guides")),
                              [this] { return stationsWithGuides(); }, [this] { return keptLinks(); }},
          m_shelf, m_clock))
{
    connect(m_service.get(), &GuideService::failed, this,
            [this](const QString &message) { m_player.setStatusText(QStringLiteral("  Status: ") + message); });
}

PlayerGuide::~PlayerGuide() = default;

void PlayerGuide::follow(PlaybackSession &session)
{
    connect(&session, &PlaybackSession::playlistRead, m_service.get(), &GuideService::learnPlaylist);
    connect(&m_player.favourites(), &FavouritesStore::playlistImported, m_service.get(), &GuideService::learnPlaylist);
    // A favourite added or removed is a station more or less to look for.
    const StationList &favourites = m_player.favourites().stations();
    connect(&favourites, &QAbstractItemModel::modelReset, m_service.get(), &GuideService::stationsChanged);
    connect(&favourites, &QAbstractItemModel::rowsInserted, m_service.get(), &GuideService::stationsChanged);
}

void PlayerGuide::activate(const QByteArray &configuredSources)
{
    m_service->setConfiguredSources(configuredSources);
    m_service->activate();
}

void PlayerGuide::setConfiguredSources(const QByteArray &configuredSources)
{
    m_service->setConfiguredSources(configuredSources);
}

void PlayerGuide::stationsChanged()
{
    m_service->stationsChanged();
}

template<typename Visit>
void PlayerGuide::forEachListStation(Visit visit) const
{
    for (const Category list : {TvCategory, FavouritesCategory}) {
        const StationList &stations = m_player.playlist().stations(list);
        for (qsizetype row = 0; row < stations.count(); ++row)
            visit(stations.name(row), DecodeStoredLink(stations.link(row).value_or(QByteArray())));
    }
}

QString PlayerGuide::nowAndNextOfFound(const FoundStation &station) const
{
    if (station.guideId.isEmpty())
        return nowAndNext(station.name, station.link);
    const GuideChannel *channel = m_shelf.channelOf(GuideKey{QString::fromUtf8(station.guideId), {}, 0});
    return channel ? NowNextText(ProgrammesAt(*channel, m_clock.nowUtc(), 0), QTimeZone::systemTimeZone()) : QString();
}

void PlayerGuide::learnFound(const FoundStation &station)
{
    if (!station.guideId.isEmpty())
        m_service->learnStation(station.link, GuideKey{QString::fromUtf8(station.guideId), DisplayText(station.name), 0});
}

QString PlayerGuide::nowAndNextInList(Category list, qsizetype row) const
{
    const StationList &stations = m_player.playlist().stations(list);
    if (row < 0 || row >= stations.count())
        return {};
    return nowAndNext(stations.name(row), DecodeStoredLink(stations.link(row).value_or(QByteArray())));
}

QString PlayerGuide::nowAndNext(const QByteArray &name, const QByteArray &link) const
{
    return NowNextText(m_shelf.nowNextOf(link, name, m_clock.nowUtc()), QTimeZone::systemTimeZone());
}

// The catalogue's TV page and the favourites by their names (or the ids learned for their
// links), and the stations of the playlists read by their ids.
QList<GuideKey> PlayerGuide::stationsWithGuides() const
{
    QList<GuideKey> keys;
    forEachListStation([&](const QByteArray &name, const QByteArray &link) { keys.append(m_shelf.keyOf(link, name)); });
    for (const GuideKey &key : m_shelf.learnedKeys())
        keys.append(key);
    return keys;
}

QList<QByteArray> PlayerGuide::keptLinks() const
{
    QList<QByteArray> links;
    forEachListStation([&](const QByteArray &, const QByteArray &link) { links.append(link); });
    return links;
}

// Each station of the TV page, the favourites and the playlists read whose channel the
// guides hold, once.
QList<GuideRow> PlayerGuide::rowsWithGuides() const
{
    QList<GuideRow> rows;
    QSet<QByteArray> seen;
    const Station &playing = m_player.session().playing();
    const bool somethingPlays = m_player.session().isPlaying();
    const auto add = [&](const QByteArray &name, const QByteArray &link) {
        const GuideKey key = m_shelf.keyOf(link, name);
        const GuideChannel *channel = m_shelf.channelOf(key);
        if (!channel || link.isEmpty() || seen.contains(link))
            return;
        seen.insert(link);
        rows.append({DisplayText(name), name, link, ShiftedProgrammes(*channel, key.shiftHours),
                     somethingPlays && playing.link == link});
    };
    forEachListStation(add);
    for (auto it = m_shelf.learnedKeys().cbegin(); it != m_shelf.learnedKeys().cend(); ++it)
        add(it->name.toUtf8(), it.key());
    return rows;
}

void PlayerGuide::openWindow()
{
    if (!m_window) {
        m_window = new GuideWindow(m_clock, QTimeZone::systemTimeZone(), &m_player);
        m_window->setWindowIcon(m_player.windowIcon());
        connect(m_window, &GuideWindow::playRequested, this, [this](const QByteArray &name, const QByteArray &link) {
            m_player.session().setCurrentStation(name, link);
            m_player.session().play();
        });
        connect(&m_player.session(), &PlaybackSession::playStarted, m_window,
                [this] { m_window->markPlaying(m_player.session().playing().link); });
        connect(&m_player.session(), &PlaybackSession::stopped, m_window, [this] { m_window->markPlaying({}); });
    }
    m_window->setRows(rowsWithGuides());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->grid().setFocus(Qt::ActiveWindowFocusReason);
}
