#pragma once

#include "GuideMatch.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class GuideClock;
class GuideShelf;
class WorkerJobs;
struct PlaylistReading;

// Keeps the guides of the run up to date: the sources the settings name and those the
// playlists bring, a round of fetching and reading on a worker thread when one is due, and
// what it kept put on the shelf. Nothing happens before activate() (the player's first
// activation), nor while there is no source or no station to look for.
class GuideService : public QObject
{
    Q_OBJECT

public:
    struct Setup {
        QString cacheFolder;  // the guides' own folder
        // The TV stations the user has, each with its guide key.
        std::function<QList<GuideKey>()> stations;
    };

    GuideService(Setup setup, GuideShelf &shelf, GuideClock &clock, QObject *parent = nullptr);
    ~GuideService() override;

    // The "GuideSources" setting, comma-separated.
    void setConfiguredSources(const QByteArray &commaSeparated);
    // A playlist read: its guide links join the sources and its stations' ids are learned.
    void learnPlaylist(const PlaylistReading &reading);
    // A station's guide key learned elsewhere (the TV lists' "channel@feed"), kept as a
    // playlist's are.
    void learnStation(const QByteArray &link, const GuideKey &key);
    // The stations the user has are others now: the guides are read for them again.
    void stationsChanged();
    // Shows the saved guide at once and starts a round when one is due.
    void activate();

    QList<QByteArray> sources() const;

signals:
    // A guide could not be fetched or read whole; each reason is told once.
    void failed(const QString &message);

private:
    // False when the link had that key already.
    bool remember(const QByteArray &link, const GuideKey &key);
    void loadLearned();
    void saveLearned() const;
    void scheduleRound();
    void startRoundIfDue(bool evenIfNotDue);

    Setup m_setup;
    GuideShelf &m_shelf;
    GuideClock &m_clock;
    QList<QByteArray> m_configured;
    QList<QByteArray> m_fromPlaylists;
    bool m_active = false;
    bool m_roundRunning = false;
    bool m_roundWanted = false;
    QSet<QString> m_told;
    QTimer m_soon;
    QTimer m_regularly;
    WorkerJobs *m_jobs;
};
