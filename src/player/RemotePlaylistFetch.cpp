#include "RemotePlaylistFetch.h"

#include "HTTPGet.h"

#include <QUrl>

RemotePlaylistFetch::RemotePlaylistFetch(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(TimeoutSeconds * 1000);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_get)
            m_get->CancelDownload();
    });
}

RemotePlaylistFetch::~RemotePlaylistFetch() = default;

void RemotePlaylistFetch::start(const QByteArray &link, PlaylistFileFormat format)
{
    // Destroying the component cancels its transfer, whose report is dropped with it.
    m_get = std::make_unique<THTTPGet>();
    m_link = link;
    m_format = format;
    m_timedOut = false;
    m_get->setURL(QString::fromLatin1(QUrl::fromEncoded(link).toEncoded()));
    m_get->setExactAddress(true);
    m_get->setAgent(QStringLiteral("QuilloVela/" QUILLO_VERSION));
    m_get->setAcceptTypes(QStringLiteral("audio/x-mpegurl, audio/x-scpls, application/xspf+xml, audio/x-ms-asx, */*"));
    m_get->setMaxSize(MaxBytes);
    // The deadline below ends the fetch, and says why; the transfer's own limit is only behind it.
    m_get->setStallTimeout(TimeoutSeconds + 5);
    connect(m_get.get(), &THTTPGet::OnDoneString, this, [this](QObject *, const QByteArray &body) {
        const QByteArray link = m_link;
        const PlaylistFileFormat format = m_format;
        finish();
        const PlaylistReading reading = ReadPlaylistText(body, format, QUrl::fromEncoded(link));
        if (reading.stations.isEmpty() && reading.refusal.isEmpty() && !reading.isHlsStream
            && !PlaylistFormatOfContent(body))
            emit failed(link, QStringLiteral("The link does not lead to a playlist."));
        else
            emit read(link, reading);
    });
    connect(m_get.get(), &THTTPGet::OnError, this, [this](QObject *) {
        const QByteArray link = m_link;
        const QString why = m_timedOut ? QStringLiteral("The playlist's server did not answer within %1 s.").arg(TimeoutSeconds)
            : !m_get->CertificateError().isEmpty()
            ? QStringLiteral("The playlist's server is not trusted: %1.").arg(m_get->CertificateError())
            : QStringLiteral("The playlist could not be fetched: the server answered with an error, is not there, "
                             "or sent more than 1 MiB.");
        finish();
        emit failed(link, why);
    });
    m_deadline.start();
    m_get->StartDownloadToString();
}

// The component is let go once its report has run: it may not be destroyed inside it.
void RemotePlaylistFetch::finish()
{
    m_deadline.stop();
    if (m_get)
        m_get.release()->deleteLater();
}
