/*
 * Fetches one link at a time over HTTP/1.1: start() opens a socket on the devices' side and sends
 * a GET once it connects, read() splits the reply into head and body, and finish() reports the
 * end. stop() ends a fetch without any signal.
 */
#include "DeviceFetch.h"

#include "DeviceNetwork.h"

#include <QHostAddress>
#include <QTimer>
#include <QUrl>

DeviceFetch::DeviceFetch(QObject *parent) : QObject(parent) {}

DeviceFetch::~DeviceFetch()
{
    stop();
}

QByteArray DeviceFetch::header(const QByteArray &name) const
{
    for (const QByteArray &line : m_head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed();
    }
    return {};
}

void DeviceFetch::start(const QByteArray &link)
{
    stop();
    ++m_fetches;
    m_link = link;
    m_head.clear();
    m_inBody = false;
    m_status = 0;
    m_bodyBytes = 0;
    m_kept.clear();
    const QUrl url = QUrl::fromEncoded(link);
    if (url.scheme() != QLatin1String("http")) {
        // ended() comes from the event loop after start() returns, as it would for a refused
        // connection.
        QTimer::singleShot(0, this, &DeviceFetch::ended);
        return;
    }
    m_socket = std::make_unique<QTcpSocket>();
    connect(m_socket.get(), &QTcpSocket::connected, this, [this, url] {
        const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1()
            + (url.hasQuery() ? '?' + url.query(QUrl::FullyEncoded).toLatin1() : QByteArray());
        m_socket->write("GET " + (target.isEmpty() ? QByteArray("/") : target) + " HTTP/1.1\r\nHost: "
                        + url.authority().toLatin1() + "\r\nUser-Agent: FakeDevice/1.0\r\nConnection: close\r\n\r\n");
    });
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &DeviceFetch::read);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &DeviceFetch::finish);
    // Both can fire for one ending; finish() finds the socket gone the second time, so ended()
    // comes once.
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &DeviceFetch::finish);
    // The bind and the connect happen while the guard lives, so the socket is made on the devices'
    // side, where DeviceAddress exists.
    DeviceNetwork::DeviceSide side;
    m_socket->bind(QHostAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress)));
    m_socket->connectToHost(url.host(), quint16(url.port(80)));
}

void DeviceFetch::stop()
{
    if (!m_socket)
        return;
    // Cut off first, so that the signals abort() may raise do not reach finish() and emit ended().
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket.reset();
}

void DeviceFetch::read()
{
    QByteArray bytes = m_socket->readAll();
    if (!m_inBody) {
        m_head += bytes;
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        bytes = m_head.sliced(end + 4);
        m_head.truncate(end);
        m_inBody = true;
        const qsizetype lineEnd = m_head.indexOf('\n');
        // For "HTTP/1.1 200 OK" the second field gives 200; a line with no space gives 0.
        const QList<QByteArray> statusLine = (lineEnd < 0 ? m_head : m_head.first(lineEnd)).split(' ');
        m_status = statusLine.size() > 1 ? statusLine[1].toInt() : 0;
    }
    if (bytes.isEmpty())
        return;
    const bool first = m_bodyBytes == 0;
    m_bodyBytes += bytes.size();
    m_kept += bytes.first(qMin(bytes.size(), KeptBytes - m_kept.size()));
    if (first && m_status == 200)
        emit soundArrived();
}

void DeviceFetch::finish()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    // finish() runs from the socket's own signal, so the socket is deleted later, not here.
    m_socket.release()->deleteLater();
    emit ended();
}
