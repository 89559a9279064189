#pragma once

#include "FactLines.h"
#include "LearnedGuides.h"
#include "RecentFactsFile.h"
#include "Station.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// What the player learned of stations apart from the favourites, each kind of fact in a
// bounded file of its own in the data directory: the loudness gains of the last 2,000 stations
// played (stationgains.dat) and of clips, files of a known size (clipgains.dat), the logos of
// the last 2,000 stations found or listed with one (stationlogos.dat), and the guide channels
// the lists named (stationguides.dat, LearnedGuides). Each file is read at the first question
// about its kind and written at each change; a player that does not hold its data directory
// writes none of them.
class StationMemory
{
public:
    static constexpr qsizetype RecentStations = 2000;

    explicit StationMemory(const QString &dataDirectory);

    void setWritable(bool writable);
    // The time in seconds since 1970 (UTC) by which a month unseen is counted.
    void setClock(std::function<qint64()> nowUtc) { m_nowUtc = std::move(nowUtc); }

    // The facts known of a link, as a station of that link: the gain (a live station's before a
    // clip's), the logo, and the guide channel with the name the list gave the station.
    Station factsOf(const QByteArray &link) const;
    std::optional<StationGain> gainOf(const QByteArray &link) const;

    void keepGain(const QByteArray &link, const StationGain &gain, bool clip);
    void keepLogos(const QList<std::pair<QByteArray, QByteArray>> &logos);
    // True when the guides read for something new; what is learned again is seen now.
    bool learnGuides(const QList<std::pair<QByteArray, LearnedGuide>> &stations);
    // The stations the user keeps are seen and what was not seen for a month goes; the file is
    // written with each sighting, so that what is seen does not expire at the next start, and
    // nothing is made while nothing was ever learned.
    void settleGuides(const QList<QByteArray> &keptLinks);
    // In the order they were learned.
    QList<std::pair<QByteArray, LearnedGuide>> guides() const;

private:
    void readGuides() const;
    void writeGuides();

    RecentFactsFile<GainLine> m_gains;
    RecentFactsFile<GainLine> m_clipGains;
    RecentFactsFile<LogoLine> m_logos;
    const QString m_guidesPath;
    std::function<qint64()> m_nowUtc;
    bool m_writable = true;
    mutable bool m_guidesRead = false;
    mutable bool m_guidesUnreadable = false;
    mutable LearnedGuides m_guides;
};
