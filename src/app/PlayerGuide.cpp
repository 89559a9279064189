/*
 * Connects the station library, the playback session and the settings to a guide service and the
 * shelf of guide data it fills. The service gets a cache folder "guides" under cacheFolder(), a
 * callback listing the guide key of every station to look for, and a callback that hands newly
 * learned stations to the library. follow wires playlists read or imported, and changes to the
 * favourites, into the service. activate settles the library's guides, applies GuideSources and
 * starts the service. The query methods read the shelf at the real clock's time, and openWindow
 * builds the guide window once and sends its play and replay requests back to the session.
 */
#include "PlayerGuide.h"

#include "DisplayText.h"
#include "GuideGrid.h"
#include "GuideService.h"
#include "GuideWindow.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerSettings.h"
#include "StationLibrary.h"
#include "StatusLine.h"
#include "TForm1.h"

#include <QDir>
#include <QSet>

// m_shelf and m_clock are declared before m_service, so they already exist when the service is
// given references to them. Keep that order.
PlayerGuide::PlayerGuide(PlayerApplication &player)
    : m_player(player)
    , m_library(player.library())
    , m_service(std::make_unique<GuideService>(
          GuideService::Setup{QDir(player.cacheFolder()).filePath(QStringLiteral("guides")),
                              [this] { return stationsWithGuides(); },
                              [this](const QList<Station> &stations) { m_library.learn(stations); }},
          m_shelf, m_clock))
{
    // A failure of the service is shown on the status line.
    connect(m_service.get(), &GuideService::failed, this,
            [this](const QString &message) { m_player.setStatusText(StatusLine(message)); });
}

PlayerGuide::~PlayerGuide() = default;

void PlayerGuide::follow(PlaybackSession &session)
{
    connect(&session, &PlaybackSession::playlistRead, m_service.get(), &GuideService::learnPlaylist);
    connect(&m_library.favourites(), &FavouritesStore::playlistImported, m_service.get(), &GuideService::learnPlaylist);
    connect(&m_library, &StationLibrary::guidesLearned, m_service.get(), &GuideService::stationsChanged);
    // A favourite added or removed is a station more or less to look for.
    const StationList &favourites = m_library.stations(FavouritesCategory);
    connect(&favourites, &QAbstractItemModel::modelReset, m_service.get(), &GuideService::stationsChanged);
    connect(&favourites, &QAbstractItemModel::rowsInserted, m_service.get(), &GuideService::stationsChanged);
}

void PlayerGuide::activate(const PlayerSettings &settings)
{
    m_library.settleGuides();
    m_service->setConfiguredSources(settings.text(GuideSources));
    m_service->activate();
    // Only later changes of GuideSources reach the service; other keys are ignored.
    connect(&settings, &PlayerSettings::changed, this, [this, &settings](Setting key) {
        if (key == GuideSources)
            m_service->setConfiguredSources(settings.text(GuideSources));
    });
}

void PlayerGuide::stationsChanged()
{
    m_service->stationsChanged();
}

template<typename Visit>
void PlayerGuide::forEachStation(Visit visit) const
{
    // Visits the TV page first, then the favourites, then the library's guide stations. The same
    // station can be visited more than once; callers that need each station only once remove the
    // duplicates themselves.
    for (const Category list : {TvCategory, FavouritesCategory}) {
        for (qsizetype row = 0; row < m_library.stations(list).count(); ++row)
            visit(m_library.stationAt(list, row));
    }
    for (const Station &station : m_library.guideStations())
        visit(station);
}

QString PlayerGuide::nowAndNextOfFound(const Station &station) const
{
    // Without a guide id the station is first completed from what the library knows, then looked
    // up as any other.
    if (station.guideId.isEmpty())
        return nowAndNext(m_library.withKnownFacts(station));
    // With a guide id the channel is found by that id directly, with no shift.
    const GuideChannel *channel = m_shelf.channelOf(GuideKey{QString::fromUtf8(station.guideId), {}, 0});
    return channel ? NowNextText(ProgrammesAt(*channel, m_clock.nowUtc(), 0), QTimeZone::systemTimeZone()) : QString();
}

QString PlayerGuide::nowAndNextInList(Category list, qsizetype row) const
{
    // A row outside the list gives an empty text rather than reaching stationAt.
    if (row < 0 || row >= m_library.stations(list).count())
        return {};
    return nowAndNext(m_library.stationAt(list, row));
}

QString PlayerGuide::nowAndNext(const Station &station) const
{
    return NowNextText(m_shelf.nowNextOf(GuideKeyOf(station), m_clock.nowUtc()), QTimeZone::systemTimeZone());
}

// The catalogue's TV page and the favourites by their names (or the channels known of their
// links), and the stations of the playlists read by their channels.
QList<GuideKey> PlayerGuide::stationsWithGuides() const
{
    QList<GuideKey> keys;
    forEachStation([&](const Station &station) { keys.append(GuideKeyOf(station)); });
    return keys;
}

// Each station of the TV page, the favourites and the playlists read whose channel the
// guides hold, once.
QList<GuideRow> PlayerGuide::rowsWithGuides() const
{
    QList<GuideRow> rows;
    QSet<QByteArray> seen;
    const QByteArray playing = playingChannelLink();
    const bool somethingPlays = m_player.session().isPlaying();
    forEachStation([&](const Station &station) {
        const GuideKey key = GuideKeyOf(station);
        const GuideChannel *channel = m_shelf.channelOf(key);
        // Rows are deduplicated by link, and the first visit wins. For example, a station on both
        // the TV page and the favourites appears once, as its TV page entry. Stations without a
        // link or without a known channel are skipped.
        if (!channel || station.link.isEmpty() || seen.contains(station.link))
            return;
        seen.insert(station.link);
        // A row is marked as playing only while something plays and its link is the playing
        // channel's.
        rows.append({DisplayText(station.name), station.name, station.link, ShiftedProgrammes(*channel, key.shiftHours),
                     somethingPlays && playing == station.link, station.catchup});
    });
    return rows;
}

// A replay plays its channel's archive: the channel is marked.
QByteArray PlayerGuide::playingChannelLink() const
{
    const PlaybackSession &session = m_player.session();
    // During a replay the replayed channel is marked, not the current station.
    return session.replayOf() ? session.replayOf()->link : session.playing().link;
}

GuideProgrammes PlayerGuide::programmesByChannel() const
{
    GuideProgrammes programmes;
    QHash<QString, double> shifts;
    QSet<QString> mixed;
    forEachStation([&](const Station &station) {
        const GuideKey key = GuideKeyOf(station);
        const GuideChannel *channel = m_shelf.channelOf(key);
        // Once a channel is marked as mixed, later stations on it are ignored.
        if (!channel || mixed.contains(channel->id))
            return;
        // For example, if A (shift 0) and then B (+1) are both on channel X: A fills X's list with
        // shift 0. B finds a different shift, so X is marked as mixed and its list is removed. A
        // later station with the same shift as the first is simply skipped.
        if (const auto shift = shifts.constFind(channel->id); shift != shifts.cend()) {
            if (*shift != key.shiftHours) {
                mixed.insert(channel->id);
                programmes.remove(channel->id);
            }
            return;
        }
        shifts.insert(channel->id, key.shiftHours);
        QList<ScheduledProgramme> &list = programmes[channel->id];
        for (const GuideProgramme &programme : ShiftedProgrammes(*channel, key.shiftHours))
            list.append({channel->id, programme.title, programme.start, programme.stop});
    });
    return programmes;
}

QString PlayerGuide::channelIdOf(const QByteArray &name, const QByteArray &link) const
{
    // Resolves the channel the same way a play request from the window does, through
    // withKnownFacts.
    const GuideChannel *channel = m_shelf.channelOf(GuideKeyOf(m_library.withKnownFacts({name, link})));
    return channel ? channel->id : QString();
}

void PlayerGuide::openWindow()
{
    // The window and its connections are made only once, and windowOpened fires only then. The
    // rows are rebuilt on every opening.
    if (!m_window) {
        m_window = new GuideWindow(m_clock, QTimeZone::systemTimeZone(), &m_player.playerWindow());
        m_window->setWindowIcon(m_player.playerWindow().windowIcon());
        connect(m_window, &GuideWindow::playRequested, this, [this](const QByteArray &name, const QByteArray &link) {
            m_player.session().setCurrentStation(m_library.withKnownFacts({name, link}));
            m_player.session().play();
        });
        connect(m_window, &GuideWindow::replayRequested, this, [this](const GuideRow &row, const GuideProgramme &programme) {
            m_player.session().playReplay(m_library.withKnownFacts({row.stationName, row.link}), programme);
        });
        connect(&m_player.session(), &PlaybackSession::playStarted, m_window,
                [this] { m_window->markPlaying(playingChannelLink()); });
        connect(&m_player.session(), &PlaybackSession::stopped, m_window, [this] { m_window->markPlaying({}); });
        emit windowOpened(*m_window);
    }
    m_window->setRows(rowsWithGuides());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Focus goes to the grid so the keyboard works in it at once.
    m_window->grid().setFocus(Qt::ActiveWindowFocusReason);
}
