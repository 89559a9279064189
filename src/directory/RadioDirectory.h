#pragma once

#include "RadioQuery.h"
#include "RadioStation.h"

#include <QObject>
#include <QStringList>

class WorkerJobs;

// The client of the community radio directory. Its requests run on workers; the answers come
// back as signals on the GUI thread. A request that fails or stalls for StallSeconds goes to
// the next server, and the first server that answers is kept for the rest of the session.
class RadioDirectory : public QObject
{
    Q_OBJECT

public:
    static constexpr int StallSeconds = 5;

    // With no base links the servers are looked up (see RadioServers.h) at the first search.
    explicit RadioDirectory(const QStringList &baseLinks, QObject *parent = nullptr);
    ~RadioDirectory() override;

    // A newer search makes the answer of any older one be dropped.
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
    WorkerJobs *m_jobs = nullptr;
};
