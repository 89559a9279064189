#pragma once

#include "CatalogueFiles.h"
#include "GuideClock.h"
#include "GuideFollowing.h"
#include "GuideRow.h"
#include "GuideShelf.h"

#include <QObject>

#include <memory>

class GuideService;
class GuideWindow;
class PlaybackSession;
class PlayerApplication;
class PlayerSettings;
class StationLibrary;
struct Station;

// The player's TV guides: the shelf the session and the lists read, the real clock, and the
// service that keeps them up to date from the "GuideSources" setting and the playlists read.
// Which channel a station is on the station library tells.
class PlayerGuide : public QObject
{
    Q_OBJECT

public:
    explicit PlayerGuide(PlayerApplication &player);
    ~PlayerGuide() override;

    GuideShelf &shelf() { return m_shelf; }
    GuideClock &clock() { return m_clock; }
    // The playlists the session opens and the favourites import teach the guide their links;
    // the channels the library learns are read for.
    void follow(PlaybackSession &session);
    // The first activation: the saved guide is shown and "GuideSources" followed from now on.
    void activate(const PlayerSettings &settings);
    void stationsChanged();
    // "Now: ... / Next: ..." of a station in the local time; empty when its guide is not known.
    QString nowAndNext(const Station &station) const;
    // The same for a result of the finder, by its guide id when it has one.
    QString nowAndNextOfFound(const Station &station) const;
    // The same for an entry of a catalogue list.
    QString nowAndNextInList(Category list, qsizetype row) const;
    // The guide window, made when first opened, with the channels that have a guide now.
    void openWindow();
    GuideWindow *window() const { return m_window; }
    // The guide's id of the channel a station of the guide window is on; empty when unknown.
    QString channelIdOf(const QByteArray &name, const QByteArray &link) const;
    // Each channel's programmes as the guide window shows them, by the channel's id, for the
    // schedule to follow; a channel that two stations shift differently is left out, as its
    // times are not one station's.
    GuideProgrammes programmesByChannel() const;

signals:
    // The guide window was made: whoever adds to it may now.
    void windowOpened(GuideWindow &window);

private:
    // Each station of the TV page and the favourites, then those whose channel a list named.
    template<typename Visit>
    void forEachStation(Visit visit) const;
    QList<GuideKey> stationsWithGuides() const;
    QList<GuideRow> rowsWithGuides() const;
    QByteArray playingChannelLink() const;

    PlayerApplication &m_player;
    StationLibrary &m_library;
    GuideShelf m_shelf;
    SystemGuideClock m_clock;
    std::unique_ptr<GuideService> m_service;
    GuideWindow *m_window = nullptr;
};
