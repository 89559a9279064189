/*
 * Reads and writes one side file per kind of favourite fact. FavouriteFact chooses a small kind
 * struct, which says how a Station holds that fact (of, give) and which line format (Line) writes
 * and reads it. Writing builds each file's text from the favourites in list order under a byte
 * budget, then sorts it by link. Reading parses each file and hands each fact back to every
 * favourite of its link. The public functions differ only in the template they run through
 * withKind.
 */
#include "FavouriteSideFiles.h"

#include "DataDirectory.h"
#include "FactLines.h"
#include "SideFileLines.h"
#include "WholeFile.h"

#include <QHash>

#include <algorithm>

namespace {

// Each kind of fact as a station holds it.
struct Gains {
    using Line = GainLine;
    static std::optional<StationGain> of(const Station &station) { return station.gain; }
    static void give(Station &station, const StationGain &gain) { station.gain = gain; }
};

struct Logos {
    using Line = LogoLine;
    static std::optional<QByteArray> of(const Station &station)
    {
        return station.logo.isEmpty() ? std::nullopt : std::optional(station.logo);
    }
    static void give(Station &station, const QByteArray &logo) { station.logo = logo; }
};

struct Guides {
    using Line = GuideLine;
    static std::optional<GuideFacts> of(const Station &station)
    {
        const GuideFacts guide{station.guideId, station.guideShiftHours};
        return guide.isEmpty() ? std::nullopt : std::optional(guide);
    }
    static void give(Station &station, const GuideFacts &guide)
    {
        station.guideId = guide.id;
        station.guideShiftHours = guide.shiftHours;
    }
};

struct Requests {
    using Line = RequestLine;
    static std::optional<StreamRequest> of(const Station &station)
    {
        return station.request.isEmpty() ? std::nullopt : std::optional(station.request);
    }
    static void give(Station &station, const StreamRequest &request) { station.request = request; }
};

struct Catchups {
    using Line = CatchupLine;
    static std::optional<CatchupFacts> of(const Station &station)
    {
        // Only a mode other than None counts as a fact to keep; the rest of the struct is not
        // looked at.
        return station.catchup.mode == CatchupFacts::Mode::None ? std::nullopt : std::optional(station.catchup);
    }
    static void give(Station &station, const CatchupFacts &catchup) { station.catchup = catchup; }
};

// The budget is spent in list order, so favourites higher up keep their lines when the bound is
// reached; only after that are the lines sorted by link. A link's line comes from its first
// favourite that has the fact and whose line the budget takes, so a row without the fact, or whose
// line did not fit, leaves the link open to a later duplicate.
template<typename Kind>
QByteArray textOf(const QList<Station> &favourites)
{
    QHash<QByteArray, QByteArray> lines;
    LineBudget budget(MaxFavouriteFactBytes);
    for (const Station &favourite : favourites) {
        const auto fact = Kind::of(favourite);
        if (!fact || favourite.link.isEmpty() || lines.contains(favourite.link))
            continue;
        QByteArray line = Kind::Line::line(favourite.link, *fact);
        if (budget.take(line.size()))
            lines.insert(favourite.link, std::move(line));
    }
    QList<QByteArray> links = lines.keys();
    std::sort(links.begin(), links.end());
    QByteArray text;
    for (const QByteArray &link : links)
        text += lines.value(link);
    return text;
}

template<typename Kind>
QHash<QByteArray, typename Kind::Line::Fact> factsIn(const QByteArray &text)
{
    QHash<QByteArray, typename Kind::Line::Fact> facts;
    for (const QByteArray &line : text.split('\n')) {
        if (const auto entry = Kind::Line::read(line))
            facts.insert(entry->first, entry->second);
    }
    return facts;
}

// Every favourite whose link has an entry gets that fact, duplicates of the link included; a
// favourite without an entry keeps what it already held.
template<typename Kind>
void giveFacts(const QByteArray &text, QList<Station> &favourites)
{
    const auto facts = factsIn<Kind>(text);
    for (Station &favourite : favourites) {
        if (const auto fact = facts.constFind(favourite.link); fact != facts.cend())
            Kind::give(favourite, *fact);
    }
}

template<typename Kind>
QList<Station> stationsIn(const QByteArray &text)
{
    const auto facts = factsIn<Kind>(text);
    QList<QByteArray> links = facts.keys();
    std::sort(links.begin(), links.end());
    QList<Station> stations;
    for (const QByteArray &link : links) {
        // A station with an empty name and the link, holding only this one fact.
        stations.append(Station{{}, link});
        Kind::give(stations.last(), facts.value(link));
    }
    return stations;
}

// Runs what is asked of a kind of fact with the kind's own type.
template<typename Action>
auto withKind(FavouriteFact fact, Action action)
{
    // Catchup and any value outside the listed cases end at Catchups; because the return type is
    // deduced, every branch's action must return the same type.
    switch (fact) {
    case FavouriteFact::Gain:
        return action(Gains());
    case FavouriteFact::Logo:
        return action(Logos());
    case FavouriteFact::Guide:
        return action(Guides());
    case FavouriteFact::Request:
        return action(Requests());
    case FavouriteFact::Catchup:
        break;
    }
    return action(Catchups());
}

QString pathOf(const QString &dataDirectory, FavouriteFact fact)
{
    return DataFilePath(dataDirectory, FavouriteFactFileName(fact));
}

} // namespace

QString FavouriteFactFileName(FavouriteFact fact)
{
    // As in withKind, Catchup and any unlisted value fall through to the last name.
    switch (fact) {
    case FavouriteFact::Gain:
        return QStringLiteral("favgains.dat");
    case FavouriteFact::Logo:
        return QStringLiteral("favlogos.dat");
    case FavouriteFact::Guide:
        return QStringLiteral("favguides.dat");
    case FavouriteFact::Request:
        return QStringLiteral("favrequests.dat");
    case FavouriteFact::Catchup:
        break;
    }
    return QStringLiteral("favcatchup.dat");
}

QByteArray FavouriteFactsText(FavouriteFact fact, const QList<Station> &favourites)
{
    return withKind(fact, [&](auto kind) { return textOf<decltype(kind)>(favourites); });
}

QList<Station> ReadFavouriteFactsText(FavouriteFact fact, const QByteArray &text)
{
    return withKind(fact, [&](auto kind) { return stationsIn<decltype(kind)>(text); });
}

void ReadFavouriteFacts(const QString &dataDirectory, QList<Station> &favourites)
{
    // Each kind is read on its own: a missing or unreadable file leaves that kind untouched while
    // the other kinds still apply.
    for (const FavouriteFact fact : FavouriteFacts) {
        const std::optional<QByteArray> text =
            ReadLinesWithin(pathOf(dataDirectory, fact), MaxFavouriteFactBytes, KeptLines::First);
        if (text)
            withKind(fact, [&](auto kind) { giveFacts<decltype(kind)>(*text, favourites); });
    }
}

std::vector<FileContent> FavouriteFactFiles(const QString &dataDirectory, const QList<Station> &favourites)
{
    std::vector<FileContent> files;
    for (const FavouriteFact fact : FavouriteFacts) {
        const QString path = pathOf(dataDirectory, fact);
        QByteArray text = FavouriteFactsText(fact, favourites);
        // An existing file is rewritten even with empty text, so the facts of favourites now gone
        // are cleared; a kind that no favourite ever had gets no file.
        if (!text.isEmpty() || FileExists(path))
            files.push_back({path, std::move(text)});
    }
    return files;
}
