/*
 * Accepts connections for one device, answers every other peer 403, and gathers each request's
 * head and body across readyRead calls before handing them to the handler once; a request still
 * incomplete at the deadline is aborted.
 */
#include "DeviceHttpServer.h"

#include "LocalNetwork.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

DeviceHttpServer::DeviceHttpServer(const QHostAddress &device, qint64 maxBodyBytes, Handler handler, QObject *parent)
    : QObject(parent)
    , m_device(device)
    , m_maxBodyBytes(maxBodyBytes)
    , m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &DeviceHttpServer::accept);
}

bool DeviceHttpServer::listen(const QHostAddress &localAddress)
{
    // Port 0 lets the system choose a free port; port() tells which.
    return m_server.listen(localAddress, 0);
}

void DeviceHttpServer::answer(QTcpSocket *socket, const QByteArray &status)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void DeviceHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Each socket deletes itself once disconnected, including those that answer() closes.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (!LocalNetwork::sameAddress(socket->peerAddress(), m_device)) {
            answer(socket, "403 Forbidden");
            continue;
        }
        struct Reading {
            HttpRequestHead head;
            bool done = false;
        };
        // Shared by the read slot and the deadline timer; done stops both once an answer is given.
        auto reading = std::make_shared<Reading>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, reading] {
            if (reading->done)
                return;
            HttpRequestHead &head = reading->head;
            if (head.add(socket->readAll()) == HttpRequestHead::State::Incomplete)
                return;
            const qint64 length = head.contentLength();
            if (head.state() == HttpRequestHead::State::Refused || length < 0 || length > m_maxBodyBytes) {
                reading->done = true;
                answer(socket, "400 Bad Request");
                return;
            }
            // Wait until the whole body is in; bytes past the content length are not passed on.
            if (head.rest().size() < length)
                return;
            reading->done = true;
            m_handler(socket, head, head.rest().first(length));
        });
        // The timer is parented to the socket, so it goes with a socket already deleted.
        QTimer::singleShot(RequestDeadlineMs, socket, [socket, reading] {
            if (!reading->done)
                socket->abort();
        });
    }
}
