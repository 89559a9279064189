#pragma once

#include "TvChannel.h"

#include <QList>
#include <QString>

// What the TV tab asks for; empty parts match everything.
struct TvQuery {
    QString text;      // part of the name or of an alternative name, in any letter case
    QString country;   // ISO code, any letter case
    QString category;  // one of the channel's categories, any letter case
};

// The rows of the channels that match, in the order of the lists, at most limit of them.
QList<qsizetype> SearchTvChannels(const QList<TvChannel> &channels, const TvQuery &query, qsizetype limit);
