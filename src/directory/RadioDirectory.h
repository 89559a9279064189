#pragma once

#include "RadioQuery.h"
#include "RadioStation.h"

#include <QObject>
#include <QStringList>

class WorkerJobs;

// The client of the community radio directory. Its requests run on workers; the answers come
// back as signals on the GUI thread. A request that fails, or that stays slower than the
// directories' minimum rate for StallSeconds (see DirectoryFetch.h), goes to the next server,
// and the first server that answers is kept for the rest of the session.
class RadioDirectory : public QObject
{
    Q_OBJECT

public:
    static constexpr int StallSeconds = 5;
    // A search asks for one page of stations, some hundreds of kilobytes at most: a server
    // that has not sent it whole by then is too slow to wait for.
    static constexpr int DeadlineSeconds = 30;

    // With no base links the servers are looked up (see RadioServers.h) at the first search.
    explicit RadioDirectory(const QStringList &baseLinks, QObject *parent = nullptr);
    ~RadioDirectory() override;

    // A newer search ends the transfer of any older one, whose answer is dropped.
    void search(const RadioQuery &query);
    // Tells the directory that the station started playing; nothing waits for it.
    void countPlay(const QByteArray &stationUuid);
    // The server that answered, once one has.
    const QString &keptServer() const { return m_kept; }

signals:
    void searchFinished(const RadioQuery &query, const QList<RadioStation> &stations);
    void searchFailed(const QString &reason);

private:
    QStringList serversInOrder() const;

    QStringList m_servers;
    bool m_serversKnown = false;
    QString m_kept;
    quint64 m_generation = 0;
    WorkerJobs *m_searches = nullptr;
    WorkerJobs *m_counts = nullptr;
};
