#pragma once

#include <QByteArray>
#include <QString>

// One search of the radio directory; empty parts are not sent.
struct RadioQuery {
    static constexpr int PageSize = 100;

    QString name;
    QString countryCode;
    QString tag;
    QString codec;
    int bitrateMin = 0;
    int offset = 0;  // "More results" asks for the next page

    bool operator==(const RadioQuery &) const = default;
};

// The path and query of the search: the most played working stations first, one page of
// them. The directory's defaults would send every station, broken ones included.
QByteArray RadioSearchPath(const RadioQuery &query);

// The path that counts one play of a station.
QByteArray RadioClickPath(const QByteArray &stationUuid);
