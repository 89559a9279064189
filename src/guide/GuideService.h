#pragma once

#include "GuideLearned.h"
#include "GuideMatch.h"
#include "GuideRefresh.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class GuideClock;
class GuideShelf;
class WorkerJobs;
struct PlaylistReading;

// Keeps the guides of the run up to date: the sources the settings name and those the
// playlists bring, a round of fetching and reading on a worker thread when one is due, and
// what it kept put on the shelf. Nothing happens before activate() (the player's first
// activation), nor while there is no source or no station to look for. The guides that
// playlists named are kept for the next start, bounded, and let go of once not seen for a
// month; the channels they named for their stations are the station library's.
class GuideService : public QObject
{
    Q_OBJECT

public:
    struct Setup {
        QString cacheFolder;  // the guides' own folder
        // The TV stations the user has, each with its guide key.
        std::function<QList<GuideKey>()> stations;
        // Takes over the stations' guide channels that older versions kept with the sources.
        std::function<void(const QList<Station> &stations)> takeOlderStations = {};
    };

    GuideService(Setup setup, GuideShelf &shelf, GuideClock &clock, QObject *parent = nullptr);
    ~GuideService() override;

    // The "GuideSources" setting, comma-separated: the only place that may name guides on
    // this computer.
    void setConfiguredSources(const QByteArray &commaSeparated);
    // A playlist read: its guide links join the sources.
    void learnPlaylist(const PlaylistReading &reading);
    // The stations the user has are others now, or have other guide keys: the guides are read
    // for them again.
    void stationsChanged();
    // Shows the saved guide as soon as a worker has read it, and starts a round when one is
    // due.
    void activate();

    QList<QByteArray> sources() const;

signals:
    // A guide could not be fetched or read whole, or the cache folder cannot be written;
    // each reason is told once.
    void failed(const QString &message);

private:
    void loadLearnedOnce();
    // Lets go of what was not seen for long, then saves what is learned.
    void settleLearned(qint64 nowUtc);
    void scheduleRound();
    void startRoundIfDue(bool evenIfNotDue);
    void roundEnded(GuideRefreshResult &result);
    void tell(const QString &failure);

    Setup m_setup;
    GuideShelf &m_shelf;
    GuideClock &m_clock;
    QList<QByteArray> m_configured;
    GuideLearned m_learned;
    bool m_learnedLoaded = false;
    // The saved form still holds what older versions kept of stations.
    bool m_olderFormRead = false;
    bool m_active = false;
    bool m_roundRunning = false;
    bool m_roundWanted = false;
    // When the last round could keep nothing in the cache folder: the guides are then
    // fetched again only after as long as a copy would have served.
    std::optional<qint64> m_unkeptRoundAt;
    QSet<QString> m_told;
    QTimer m_soon;
    QTimer m_regularly;
    WorkerJobs *m_jobs;
};
