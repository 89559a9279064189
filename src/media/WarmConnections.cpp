/*
 * Keeps a few pre-opened LiveConnection objects in a list, oldest first, each paired with a
 * single-shot timer. warm adds one or restarts its timer, take hands one over to the caller, and
 * close cancels one when its timer fires, when a newer one needs room, or when the owner is
 * destroyed.
 */
#include "WarmConnections.h"

WarmConnections::WarmConnections(int unusedMs, QObject *parent)
    : QObject(parent)
    , m_unusedMs(unusedMs)
{
}

WarmConnections::~WarmConnections()
{
    // close erases the entry it is given, so closing the first one each time empties the list.
    while (!m_open.empty())
        close(m_open.begin());
}

std::list<WarmConnections::Warm>::iterator WarmConnections::find(const QByteArray &link,
                                                                 const LiveConnection::RequestHeaders &headers)
{
    for (auto warm = m_open.begin(); warm != m_open.end(); ++warm) {
        const LiveConnection::RequestHeaders &sent = warm->connection->requestHeaders();
        // An entry matches only on the same link, referrer and user agent.
        if (warm->connection->link() == link && sent.referrer == headers.referrer && sent.userAgent == headers.userAgent)
            return warm;
    }
    return m_open.end();
}

void WarmConnections::warm(const QByteArray &link, const LiveConnection::RequestHeaders &headers)
{
    if (!LiveConnection::opens(link))
        return;
    if (const auto open = find(link, headers); open != m_open.end()) {
        open->unused->start();
        return;
    }
    // With MostOpen at 2, warming a third link first closes the oldest.
    if (int(m_open.size()) >= MostOpen)
        close(m_open.begin());
    Warm warm{std::make_shared<LiveConnection>(link, headers), std::make_unique<QTimer>()};
    LiveConnection *connection = warm.connection.get();
    warm.unused->setSingleShot(true);
    warm.unused->setInterval(m_unusedMs);
    // The timeout searches again by pointer, so if the entry is no longer in the list it closes
    // nothing.
    connect(warm.unused.get(), &QTimer::timeout, this, [this, connection] {
        for (auto open = m_open.begin(); open != m_open.end(); ++open) {
            if (open->connection.get() == connection) {
                close(open);
                return;
            }
        }
    });
    warm.unused->start();
    m_open.push_back(std::move(warm));
}

std::shared_ptr<LiveConnection> WarmConnections::take(const QByteArray &link, const LiveConnection::RequestHeaders &headers)
{
    const auto open = find(link, headers);
    if (open == m_open.end())
        return {};
    // The connection is moved out before the entry is erased.
    std::shared_ptr<LiveConnection> connection = std::move(open->connection);
    open->unused.release()->deleteLater();
    m_open.erase(open);
    return connection;
}

// Cancelling ends the connection's wait at once; its thread is then joined as it ends. The
// timer may be the one whose timeout closes it.
void WarmConnections::close(std::list<Warm>::iterator warm)
{
    warm->connection->cancel();
    warm->unused.release()->deleteLater();
    m_open.erase(warm);
}
