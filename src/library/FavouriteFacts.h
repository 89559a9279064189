#pragma once

#include "LinkCodec.h"
#include "SideFileLines.h"
#include "StationList.h"

#include <QByteArray>
#include <QHash>

// Of the facts kept with the favourites in a side file (requests, logos, gains), those of the
// links the favourites hold, as many as the file's bound takes, the favourites higher in the
// list first: a fact outlives no favourite, and none makes its file larger than it is read
// back, which would lose all of them. lineOf gives the line a fact takes in its file.
template <typename Fact, typename LineOf>
QHash<QByteArray, Fact> FactsOfFavourites(const StationList &favourites, const QHash<QByteArray, Fact> &facts,
                                          qint64 maxBytes, LineOf lineOf)
{
    QHash<QByteArray, Fact> kept;
    LineBudget budget(maxBytes);
    for (qsizetype row = 0; row < favourites.count(); ++row) {
        const std::optional<QByteArray> stored = favourites.link(row);
        if (!stored)
            continue;
        const QByteArray link = DecodeStoredLink(*stored);
        const auto fact = facts.constFind(link);
        if (fact != facts.cend() && !kept.contains(link) && budget.take(lineOf(link, *fact).size()))
            kept.insert(link, *fact);
    }
    return kept;
}
