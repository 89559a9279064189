/*
 * Gathers the player's station lists (TV, radio, cams, the opened playlist and the favourites) and
 * answers what is known of a link by merging sources: the favourite's own facts first, then what
 * m_memory remembers, plus catch-up facts learned in this run. Gains go to the favourite when the
 * link is one, else to m_memory. Learning from a playlist stores logos and guides in m_memory,
 * then settles the guides against the links the TV list and favourites hold.
 */
#include "StationLibrary.h"

#include "OutsideLink.h"

namespace {

// The station with each fact it does not say taken from what is known of its link.
Station withFactsOf(Station station, const Station &known)
{
    if (station.request.isEmpty())
        station.request = known.request;
    if (station.logo.isEmpty())
        station.logo = known.logo;
    // Id and shift are taken as a pair: only a station with neither gets both from known, so its
    // own shift is never joined to another link's id.
    if (station.guideId.isEmpty() && station.guideShiftHours == 0) {
        station.guideId = known.guideId;
        station.guideShiftHours = known.guideShiftHours;
    }
    if (!station.gain)
        station.gain = known.gain;
    if (station.catchup.mode == CatchupFacts::Mode::None)
        station.catchup = known.catchup;
    return station;
}

} // namespace

StationLibrary::StationLibrary(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
    , m_favourites(dataDirectory)
    , m_memory(dataDirectory)
{
}

void StationLibrary::setWritable(bool writable, const QString &refusal)
{
    m_favourites.setWritable(writable, refusal);
    m_memory.setWritable(writable);
}

StationList &StationLibrary::stations(Category list)
{
    switch (list) {
    case TvCategory:
        return m_tv;
    case RadioCategory:
        return m_radio;
    case CamsCategory:
        return m_cams;
    case OpenedCategory:
        return m_opened.stations();
    case FavouritesCategory:
        // Favourites fall through to the return after the switch, which also answers any value
        // outside the listed cases.
        break;
    }
    return m_favourites.stations();
}

const StationList &StationLibrary::stations(Category list) const
{
    return const_cast<StationLibrary *>(this)->stations(list);
}

bool StationLibrary::openList(const QList<PlaylistStation> &entries)
{
    if (!m_opened.open(entries))
        return false;
    emit openedListChanged();
    return true;
}

bool StationLibrary::loadCatalogue()
{
    // The favourites' files are read as the others are, and the store takes what was read.
    StationList favourites;
    // Only an empty store gets the read favourites through a scratch list and show(), so each is
    // given its kept facts; otherwise the file is read straight into the store's list.
    const bool readFavourites = m_favourites.stations().count() == 0;
    const bool complete = LoadCatalogueFiles(
        m_dataDirectory, {&m_tv, &m_radio, &m_cams, readFavourites ? &favourites : &m_favourites.stations()});
    if (readFavourites && !(favourites.names().isEmpty() && favourites.links().isEmpty()))
        m_favourites.show(favourites.names(), favourites.links());
    return complete;
}

Station StationLibrary::factsOf(const QByteArray &link) const
{
    Station remembered = m_memory.factsOf(link);
    // Catch-up facts come only from this run's learning; a link with none gets a default.
    remembered.catchup = m_catchups.value(link);
    const std::optional<Station> favourite = m_favourites.find(link);
    return favourite ? withFactsOf(*favourite, remembered) : remembered;
}

Station StationLibrary::stationAt(Category list, qsizetype row) const
{
    const StationList &stations = this->stations(list);
    if (row < 0 || row >= stations.count())
        return {};
    if (list == FavouritesCategory) {
        const Station favourite = m_favourites.stationAt(int(row));
        // The favourite's own facts win; m_memory only fills what it leaves empty.
        return withFactsOf(favourite, m_memory.factsOf(favourite.link));
    }
    if (list == OpenedCategory)
        return withKnownFacts(m_opened.stationAt(row));
    // These lists hold only names and links, so the station is built from the link's known facts
    // and named by its row.
    Station station = factsOf(stations.playableLink(row));
    station.name = stations.name(row);
    return station;
}

Station StationLibrary::stationFor(const QByteArray &link) const
{
    Station station = factsOf(link);
    // A favourite's own name stands; otherwise the first of TV, radio and cams holding the link
    // names it, and a link in none keeps the name factsOf gave.
    if (m_favourites.find(link))
        return station;
    for (const Category list : {TvCategory, RadioCategory, CamsCategory}) {
        const qsizetype row = stations(list).rowOfLink(link);
        if (row >= 0) {
            station.name = stations(list).name(row);
            break;
        }
    }
    return station;
}

Station StationLibrary::withKnownFacts(Station station) const
{
    Station known = factsOf(station.link);
    // Cleared so only the station's own request is used, never one remembered for its link.
    known.request = {};
    return withFactsOf(std::move(station), known);
}

std::optional<StationGain> StationLibrary::gainFor(const QByteArray &link) const
{
    if (const std::optional<Station> favourite = m_favourites.find(link); favourite && favourite->gain)
        return favourite->gain;
    return m_memory.gainOf(link);
}

void StationLibrary::keepGain(const QByteArray &link, const StationGain &gain, bool clip)
{
    // A clipped gain, or one for a link that is no favourite, goes to m_memory with the clip flag.
    if (clip || !m_favourites.keepGain(link, gain))
        m_memory.keepGain(link, gain, clip);
}

void StationLibrary::learnPlaylist(const PlaylistReading &reading)
{
    QList<Station> stations;
    for (const PlaylistStation &entry : reading.stations) {
        const OutsideLink checked = CheckOutsideLink(entry.link);
        if (checked.kind == OutsideLink::Kind::Refused)
            continue;
        stations.append(entry);
        // The checked link replaces the playlist's, so facts are keyed by the link the player
        // plays.
        stations.last().link = checked.link;
    }
    learn(stations);
}

void StationLibrary::learn(const QList<Station> &stations)
{
    QList<std::pair<QByteArray, QByteArray>> logos;
    QList<std::pair<QByteArray, LearnedGuide>> guides;
    for (const Station &station : stations) {
        if (station.link.isEmpty())
            continue;
        if (!station.logo.isEmpty())
            logos.append({station.link, station.logo});
        if (!station.guideId.isEmpty() || station.guideShiftHours != 0)
            guides.append({station.link, {station.name, {station.guideId, station.guideShiftHours}}});
        // Catch-ups are capped at MaxCatchups links; a link already held is still updated at the
        // cap.
        if (station.catchup.mode != CatchupFacts::Mode::None
            && (m_catchups.size() < MaxCatchups || m_catchups.contains(station.link)))
            m_catchups.insert(station.link, station.catchup);
    }
    if (!logos.isEmpty()) {
        m_memory.keepLogos(logos);
        emit logosLearned();
    }
    if (guides.isEmpty())
        return;
    const bool learned = m_memory.learnGuides(guides);
    // Settled after every guide learning, even when nothing new was learned.
    settleGuides();
    if (learned)
        emit guidesLearned();
}

QList<Station> StationLibrary::guideStations() const
{
    QList<Station> stations;
    for (const auto &[link, learned] : m_memory.guides()) {
        stations.append(Station{learned.name, link});
        stations.last().guideId = learned.guide.id;
        stations.last().guideShiftHours = learned.guide.shiftHours;
        stations.last().catchup = m_catchups.value(link);
    }
    return stations;
}

void StationLibrary::settleGuides()
{
    m_memory.settleGuides(keptLinks());
}

QList<QByteArray> StationLibrary::keptLinks() const
{
    QList<QByteArray> links;
    for (const Category list : {TvCategory, FavouritesCategory}) {
        const StationList &kept = stations(list);
        for (qsizetype row = 0; row < kept.count(); ++row)
            links.append(kept.playableLink(row));
    }
    return links;
}
