#include "PlayerGuide.h"

#include "GuideService.h"
#include "PlaybackSession.h"
#include "StationList.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"

#include <QDir>

PlayerGuide::PlayerGuide(TForm1 &player)
    : m_player(player)
    , m_service(std::make_unique<GuideService>(
          GuideService::Setup{QDir(player.cacheFolder()).filePath(QStringLiteral("guides")), [this] { return stationsWithGuides(); }}, m_shelf,
          m_clock))
{
    connect(m_service.get(), &GuideService::failed, this,
            [this](const QString &message) { m_player.setStatusText(QStringLiteral("  Status: ") + message); });
}

PlayerGuide::~PlayerGuide() = default;

void PlayerGuide::follow(PlaybackSession &session)
{
    connect(&session, &PlaybackSession::playlistRead, m_service.get(), &GuideService::learnPlaylist);
}

void PlayerGuide::activate(const QByteArray &configuredSources)
{
    m_service->setConfiguredSources(configuredSources);
    m_service->activate();
}

void PlayerGuide::stationsChanged()
{
    m_service->stationsChanged();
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
    for (const Category list : {TvCategory, FavouritesCategory}) {
        const StationList &stations = m_player.playlist().stations(list);
        for (qsizetype row = 0; row < stations.count(); ++row)
            keys.append(m_shelf.keyOf(stations.link(row).value_or(QByteArray()), stations.name(row)));
    }
    for (const GuideKey &key : m_shelf.learnedKeys())
        keys.append(key);
    return keys;
}
