/*
 * Scans the channels in list order and keeps each row that passes every non-empty filter: the
 * upper-cased country must be equal, the category must be listed in any letter case, and the
 * lower-cased text must be found in searchText. It stops once limit rows are kept, so a limit of 0
 * gives an empty list.
 */
#include "TvSearch.h"

#include <QStringMatcher>

QList<qsizetype> SearchTvChannels(const QList<TvChannel> &channels, const TvQuery &query, qsizetype limit)
{
    const QString text = query.text.trimmed().toLower();
    const QString country = query.country.trimmed().toUpper();
    const QString category = query.category.trimmed();
    // Made once for the whole list: each channel's names are then searched without setting up.
    const QStringMatcher matcher(text);
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < channels.size() && rows.size() < limit; ++row) {
        const TvChannel &channel = channels.at(row);
        if (!country.isEmpty() && channel.country != country)
            continue;
        if (!category.isEmpty() && !channel.categories.contains(category, Qt::CaseInsensitive))
            continue;
        if (!text.isEmpty() && matcher.indexIn(channel.searchText) < 0)
            continue;
        rows.append(row);
    }
    return rows;
}
