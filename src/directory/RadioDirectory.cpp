/*
 * Runs directory searches and play counts as jobs on two separate WorkerJobs, so a new search
 * cancels no pending count. A search copies the server list, with the kept server first, into its
 * worker job, which tries each server in turn. The GUI-thread completion then records what the job
 * learned and emits a signal only for the newest search. The Outcome object is shared by the
 * worker and the completion, and is the only state passed between the two threads.
 */
#include "RadioDirectory.h"

#include "DirectoryFetch.h"
#include "RadioServers.h"
#include "UserAgent.h"
#include "WorkerJobs.h"

#include <memory>

RadioDirectory::RadioDirectory(const QStringList &baseLinks, QObject *parent)
    : QObject(parent)
    , m_servers(baseLinks)
    , m_serversKnown(!baseLinks.isEmpty())
    , m_searches(new WorkerJobs(this))
    , m_counts(new WorkerJobs(this))
{
}

RadioDirectory::~RadioDirectory() = default;

QStringList RadioDirectory::serversInOrder() const
{
    QStringList servers = m_servers;
    // Removing the kept server before prepending it avoids listing it twice: with [a, b, c] and b
    // kept, the order becomes [b, a, c].
    if (!m_kept.isEmpty()) {
        servers.removeAll(m_kept);
        servers.prepend(m_kept);
    }
    return servers;
}

void RadioDirectory::search(const RadioQuery &query)
{
    // Each search takes a new number; the completion compares it with m_generation and drops the
    // answers of any search started after it.
    const quint64 generation = ++m_generation;
    struct Outcome {
        QStringList servers;
        QString answeredBy;
        RadioStationsRead read;
        QString failure;
    };
    auto outcome = std::make_shared<Outcome>();
    const bool lookUp = !m_serversKnown;
    const QStringList servers = serversInOrder();
    m_searches->cancelRunning();
    m_searches->start(
        [outcome, lookUp, servers, query](const std::atomic<bool> &cancelled) {
            // Lookup happens on the worker because LookUpRadioServers blocks; otherwise the copy
            // taken on the GUI thread is used.
            outcome->servers = lookUp ? LookUpRadioServers() : servers;
            if (outcome->servers.isEmpty()) {
                outcome->failure = tr("no directory server was found");
                return;
            }
            for (const QString &server : std::as_const(outcome->servers)) {
                if (cancelled)
                    return;
                const FetchOutcome fetched = Fetch({server + QString::fromUtf8(RadioSearchPath(query)),
                                                    QByteArray(UserAgent()), MaxRadioAnswerBytes, StallSeconds,
                                                    DeadlineSeconds, {}},
                                                   cancelled);
                if (!fetched.ok) {
                    outcome->failure = server + QStringLiteral(": ") + fetched.failure;
                    // The next server is tried; when every server fails, only the last server's
                    // failure is reported.
                    continue;
                }
                outcome->answeredBy = server;
                outcome->read = ReadRadioStations(fetched.body);
                return;
            }
        },
        [this, outcome, generation, lookUp, query] {
            // This runs before the generation check, so a dropped search still records the servers
            // it found and the server that answered. The m_serversKnown test keeps a list set by
            // an earlier completion.
            if (lookUp && !m_serversKnown && !outcome->servers.isEmpty()) {
                m_servers = outcome->servers;
                m_serversKnown = true;
            }
            if (!outcome->answeredBy.isEmpty())
                m_kept = outcome->answeredBy;
            if (generation != m_generation)
                return;
            // An empty answeredBy means that no server answered. A non-empty read error means that
            // the answer came but did not read as stations.
            if (outcome->answeredBy.isEmpty())
                emit searchFailed(outcome->failure);
            else if (!outcome->read.error.isEmpty())
                emit searchFailed(outcome->read.error);
            else
                emit searchFinished(query, outcome->read.stations);
        });
}

void RadioDirectory::countPlay(const QByteArray &stationUuid)
{
    const QStringList servers = serversInOrder();
    // While the servers are still unknown, before the first search has looked them up, no play is
    // counted.
    if (servers.isEmpty() || stationUuid.isEmpty())
        return;
    // Only the first server in order is asked: a failed count is not retried elsewhere.
    const QString url = servers.constFirst() + QString::fromUtf8(RadioClickPath(stationUuid));
    // The answer only confirms the count: it is read by no one, and a small bound keeps it so.
    m_counts->start(
        [url](const std::atomic<bool> &cancelled) {
            Fetch({url, QByteArray(UserAgent()), 64 * 1024, StallSeconds, DeadlineSeconds, {}}, cancelled);
        },
        [] {});
}
