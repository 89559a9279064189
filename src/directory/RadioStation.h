#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One station of the community radio directory, as the player shows and plays it.
struct RadioStation {
    QByteArray uuid;  // the directory's stable key, which a play is counted under
    QString name;
    QByteArray link;  // url_resolved, or url where the directory resolved nothing
    QString countryCode;
    QString codec;
    int bitrate = 0;  // kbit/s, 0 when unknown
    QString tags;     // as the directory lists them, comma-separated
    qint64 votes = 0;
    QByteArray favicon;  // the station's logo link, often dead or a web page; empty when none
};

// The directory's answer is at most this large: a search asks for 100 stations.
inline constexpr qint64 MaxRadioAnswerBytes = 8 * 1024 * 1024;

struct RadioStationsRead {
    QList<RadioStation> stations;
    QString error;  // empty when the answer was read
};

// The stations of a /json/stations/search answer. Stations whose link the player cannot play
// are left out; an answer that is not the documented list of stations is refused whole.
RadioStationsRead ReadRadioStations(const QByteArray &answer);
