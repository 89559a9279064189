#include "CastRelay.h"

#include "CastRoute.h"
#include "DeviceHttpServer.h"
#include "HTTPGet.h"
#include "PlaylistFile.h"
#include "RelaySender.h"
#include "UserAgent.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

namespace {

// Devices that learn the format from the link rather than from the answer find it there too.
QByteArray extensionFor(const QByteArray &contentType)
{
    if (contentType == "audio/mpeg" || contentType == "audio/mp3")
        return ".mp3";
    if (contentType == "audio/aac" || contentType == "audio/aacp" || contentType == "audio/x-aac")
        return ".aac";
    if (contentType == "audio/ogg" || contentType == "application/ogg")
        return ".ogg";
    if (contentType == "video/mp2t")
        return ".ts";
    return {};
}

// A server that names no type mostly sends MP3; the first frames tell where they agreed.
// Shoutcast's AAC+ is AAC in ADTS frames, which devices know by that name and seldom by the
// other.
QByteArray contentTypeOf(const QByteArray &sent, const QByteArray &demuxer)
{
    if (sent == "audio/aacp")
        return "audio/aac";
    if (!sent.isEmpty())
        return sent;
    if (demuxer == "aac")
        return "audio/aac";
    if (demuxer == "ogg")
        return "audio/ogg";
    return "audio/mpeg";
}

QByteArray unguessablePath(const QByteArray &contentType)
{
    quint64 words[2];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return "/cast/" + QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex() + extensionFor(contentType);
}

} // namespace

CastRelay::CastRelay(const QHostAddress &localAddress, const QHostAddress &deviceAddress, QObject *parent)
    : QObject(parent)
    , m_localAddress(localAddress)
    , m_deviceAddress(deviceAddress)
    , m_server(new DeviceHttpServer(
          deviceAddress, 0,
          [this](QTcpSocket *socket, const HttpRequestHead &head, const QByteArray &) { answerRequest(socket, head); },
          this))
{
}

// The station's connection is cancelled first: the sender's reading then ends, and the sender
// can be waited for.
CastRelay::~CastRelay()
{
    if (m_upstream)
        m_upstream->cancel();
    m_sender.reset();
}

void CastRelay::start(const CastMedia &media)
{
    m_media = media;
    if (!m_server->listen(m_localAddress)) {
        QTimer::singleShot(0, this, [this] {
            fail(tr("the player could not serve the station on %1: %2")
                     .arg(m_localAddress.toString(), m_server->errorString()));
        });
        return;
    }
    open(media.link);
}

void CastRelay::open(const QByteArray &link)
{
    m_reconnects = 0;
    const LiveConnection::RequestHeaders headers{m_media.request.referrer, m_media.request.userAgent};
    // The events come on the connection's thread; a cancelled connection tells nothing more, and
    // what it told before is dropped with the relay, whose queued calls go with it.
    m_upstream = std::make_unique<LiveConnection>(link, headers, nullptr, [this](const LiveConnection::Event &event) {
        QMetaObject::invokeMethod(this, [this, event] { takeEvent(event); }, Qt::QueuedConnection);
    });
}

void CastRelay::takeEvent(const LiveConnection::Event &event)
{
    if (!m_upstream || event.connection != m_upstream->id() || m_failed)
        return;
    using Kind = LiveConnection::Event::Kind;
    switch (event.kind) {
    case Kind::Answered:
        answered();
        break;
    case Kind::HandedOver:
        handedOver();
        break;
    case Kind::Failed:
        fail(tr("the station could not be reached: %1").arg(event.reason));
        break;
    case Kind::Interrupted: {
        if (event.soundCame)
            m_reconnects = 0;
        if (++m_reconnects > MaxReconnects) {
            fail(tr("the station's stream stopped"));
            break;
        }
        const quint64 connection = event.connection;
        QTimer::singleShot(1000 * (m_reconnects - 1), this, [this, connection] {
            if (m_upstream && m_upstream->id() == connection)
                m_upstream->retry();
        });
        break;
    }
    case Kind::FormatChanged:
        fail(tr("the station's stream came back in another format"));
        break;
    case Kind::Title:
        emit titleReceived(event.title);
        break;
    case Kind::Resumed:
        break;
    }
}

void CastRelay::answered()
{
    const StreamResponse response = m_upstream->response();
    m_contentType = contentTypeOf(response.contentType(), m_upstream->demuxer());
    m_path = unguessablePath(m_contentType);
    m_link = "http://" + m_localAddress.toString().toLatin1() + ':' + QByteArray::number(m_server->port()) + m_path;
    // No length: the stream ends when the station's does. The DLNA headers say it can be
    // neither sought in nor asked for by time, which keeps renderers from trying.
    m_head = "HTTP/1.1 200 OK\r\n"
                            "Content-Type: " + m_contentType + "\r\n"
                            "Cache-Control: no-cache\r\n"
                            "Connection: close\r\n"
                            "transferMode.dlna.org: Streaming\r\n"
                            "contentFeatures.dlna.org: DLNA.ORG_OP=00;DLNA.ORG_CI=0;"
                            "DLNA.ORG_FLAGS=01700000000000000000000000000000\r\n"
                            "\r\n";
    LiveConnection *upstream = m_upstream.get();
    m_sender = std::make_unique<RelaySender>(
        [upstream](char *buffer, qint64 size) { return upstream->read(buffer, size); }, m_head,
        [this] { QMetaObject::invokeMethod(this, &CastRelay::deviceLeft, Qt::QueuedConnection); });
    emit ready(m_link, m_contentType);
}

// Not a live stream: a playlist is read to its first stream; anything else a device gets as it
// is or not at all.
void CastRelay::handedOver()
{
    const QByteArray link = QByteArray(m_upstream->link());
    const QByteArray type = m_upstream->response().contentType();
    if (IsHlsContentType(type)) {
        fail(tr("the station sends an HLS stream, which the player cannot pass on"));
        return;
    }
    if (!PlaylistFormatOfContentType(type) && !PlaylistFormatOfName(QUrl::fromEncoded(link).path())) {
        fail(tr("the station's link leads to no live stream"));
        return;
    }
    if (++m_playlistDepth > MaxPlaylistDepth) {
        fail(tr("the station's playlists lead on too far"));
        return;
    }
    fetchPlaylist(link);
}

void CastRelay::fetchPlaylist(const QByteArray &link)
{
    // A child: the relay's end ends its transfer and drops its report.
    auto *fetch = new THTTPGet(this);
    fetch->setURL(QString::fromLatin1(QUrl::fromEncoded(link).toEncoded()));
    fetch->setExactAddress(true);
    fetch->setMaxSize(MaxPlaylistBytes);
    fetch->setStallTimeout(PlaylistDeadlineMs / 1000);
    fetch->setReferer(QString::fromUtf8(m_media.request.referrer));
    fetch->setAgent(m_media.request.userAgent.isEmpty() ? QString::fromLatin1(UserAgent())
                                                        : QString::fromUtf8(m_media.request.userAgent));
    connect(fetch, &THTTPGet::OnDoneString, this, [this, fetch, link](QObject *, const QByteArray &text) {
        fetch->deleteLater();
        readPlaylist(text, link);
    });
    connect(fetch, &THTTPGet::OnError, this, [this, fetch] {
        fetch->deleteLater();
        fail(tr("the station's playlist could not be fetched: %1").arg(fetch->Failure()));
    });
    QTimer::singleShot(PlaylistDeadlineMs, fetch, [fetch] { fetch->CancelDownload(); });
    fetch->StartDownloadToString();
}

void CastRelay::readPlaylist(const QByteArray &text, const QByteArray &link)
{
    const std::optional<PlaylistFileFormat> format = PlaylistFormatOfContent(text);
    const PlaylistReading reading =
        ReadPlaylistText(text, format.value_or(PlaylistFileFormat::M3u), QUrl::fromEncoded(link));
    if (reading.isHlsStream) {
        fail(tr("the station sends an HLS stream, which the player cannot pass on"));
        return;
    }
    if (reading.stations.isEmpty()) {
        fail(tr("the station's playlist names no stream"));
        return;
    }
    const PlaylistStation &first = reading.stations.first();
    if (!first.request.isEmpty())
        m_media.request = first.request;
    open(first.link);
}

void CastRelay::fail(const QString &why)
{
    if (m_failed)
        return;
    m_failed = true;
    if (m_upstream)
        m_upstream->finish();
    emit failed(why);
}

void CastRelay::answerRequest(QTcpSocket *socket, const HttpRequestHead &head)
{
    const qsizetype query = head.target().indexOf('?');
    const QByteArray path = query < 0 ? head.target() : head.target().first(query);
    if (head.method() != "GET" && head.method() != "HEAD") {
        DeviceHttpServer::answer(socket, "405 Method Not Allowed");
        return;
    }
    if (m_path.isEmpty() || path != m_path || !m_sender) {
        DeviceHttpServer::answer(socket, "404 Not Found");
        return;
    }
    if (head.method() == "HEAD") {
        socket->write(m_head);
        socket->disconnectFromHost();
        return;
    }
    // The sender takes a copy of the connection; Qt lets go of its own without a word to the
    // device.
    const int copy = ::dup(int(socket->socketDescriptor()));
    socket->abort();
    if (copy < 0)
        return;
    m_sender->serve(copy);
    m_fetched = true;
    emit fetched();
}
