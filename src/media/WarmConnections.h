#pragma once

#include "LiveConnection.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <list>
#include <memory>

// Connections opened ahead of a play: when the listener points at a station, its host is
// looked up and connected to (TLS included) without a request, so that a play soon after
// finds the connection made and saves those round trips. Unused ones close after a while,
// and only a few are open at a time, the newest kept.
class WarmConnections : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultUnusedMs = 10000;
    static constexpr int MostOpen = 2;

    explicit WarmConnections(int unusedMs = DefaultUnusedMs, QObject *parent = nullptr);
    ~WarmConnections() override;

    // Opens a connection for the link, unless one is open for it with the same headers (whose
    // time then starts again), or the player's connection does not open such links.
    void warm(const QByteArray &link, const LiveConnection::RequestHeaders &headers);
    // The open connection for the link and headers, given up to the caller, who releases it;
    // none when there is none.
    std::shared_ptr<LiveConnection> take(const QByteArray &link, const LiveConnection::RequestHeaders &headers);
    int openCount() const { return int(m_open.size()); }

private:
    struct Warm {
        std::shared_ptr<LiveConnection> connection;
        std::unique_ptr<QTimer> unused;
    };

    std::list<Warm>::iterator find(const QByteArray &link, const LiveConnection::RequestHeaders &headers);
    void close(std::list<Warm>::iterator warm);

    const int m_unusedMs;
    std::list<Warm> m_open;  // oldest first
};
