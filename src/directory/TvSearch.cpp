#include "TvSearch.h"

QList<qsizetype> SearchTvChannels(const QList<TvChannel> &channels, const TvQuery &query, qsizetype limit)
{
    const QString text = query.text.trimmed().toLower();
    const QString country = query.country.trimmed().toUpper();
    const QString category = query.category.trimmed();
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < channels.size() && rows.size() < limit; ++row) {
        const TvChannel &channel = channels.at(row);
        if (!country.isEmpty() && channel.country != country)
            continue;
        if (!category.isEmpty() && !channel.categories.contains(category, Qt::CaseInsensitive))
            continue;
        if (!text.isEmpty() && !channel.searchText.contains(text))
            continue;
        rows.append(row);
    }
    return rows;
}
