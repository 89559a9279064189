#pragma once

#include "HttpRequestHead.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A small HTTP server on this computer for one device: the relay it fetches the station from,
// the address it sends its events to. Only the device's address may talk to it (any other gets
// 403 at once); a request must be complete within RequestDeadlineMs, its head within
// HttpRequestHead's bound and its body within the bound given, or the connection is dropped.
class DeviceHttpServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int RequestDeadlineMs = 5000;

    // The request and its body; the handler answers on the socket, which goes when closed.
    using Handler = std::function<void(QTcpSocket *socket, const HttpRequestHead &head, const QByteArray &body)>;

    DeviceHttpServer(const QHostAddress &device, qint64 maxBodyBytes, Handler handler, QObject *parent = nullptr);

    bool listen(const QHostAddress &localAddress);
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // An answer without a body ("404 Not Found"); the connection closes after it.
    static void answer(QTcpSocket *socket, const QByteArray &status);

private:
    void accept();

    const QHostAddress m_device;
    const qint64 m_maxBodyBytes;
    const Handler m_handler;
    QTcpServer m_server;
};
