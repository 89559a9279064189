#include "PlaylistFetch.h"

#include "HTTPGet.h"
#include "UserAgent.h"

#include <QUrl>

#include <utility>

namespace {

// Every playlist format the player reads; then anything, since many servers name none of them.
const QString AcceptTypes = QStringLiteral(
    "audio/x-mpegurl, audio/x-scpls, application/xspf+xml, audio/x-ms-asx, audio/x-pn-realaudio, */*");

// The deadline ends a fetch, and says why; the transport's own limit for a silent connection
// only stands behind it.
constexpr int StallMarginSeconds = 5;

} // namespace

PlaylistFetch::PlaylistFetch(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_get->CancelDownload();
    });
}

// The component under way is a child: destroying it ends its transfer and drops its report.
PlaylistFetch::~PlaylistFetch() = default;

void PlaylistFetch::start(const QByteArray &link, qint64 maxBytes, std::chrono::seconds deadline)
{
    cancel();
    m_get = new THTTPGet(this);
    m_timedOut = false;
    m_get->setURL(QString::fromLatin1(QUrl::fromEncoded(link).toEncoded()));
    m_get->setExactAddress(true);
    m_get->setAgent(QString::fromLatin1(UserAgent()));
    m_get->setAcceptTypes(AcceptTypes);
    m_get->setMaxSize(maxBytes);
    m_get->setStallTimeout(int(deadline.count()) + StallMarginSeconds);
    connect(m_get, &THTTPGet::OnDoneString, this, [this](QObject *, const QByteArray &text) {
        finish();
        emit fetched(text);
    });
    connect(m_get, &THTTPGet::OnError, this, &PlaylistFetch::reportFailure);
    m_deadline.start(deadline);
    m_get->StartDownloadToString();
}

void PlaylistFetch::cancel()
{
    m_deadline.stop();
    if (!m_get)
        return;
    THTTPGet *get = std::exchange(m_get, nullptr);
    disconnect(get, nullptr, this, nullptr);
    get->CancelDownload();
    // Its worker sees the cancel at its next check, up to a second later: the component goes
    // once its transfer has ended, rather than the GUI thread waiting for it here.
    connect(get, &THTTPGet::OnError, get, &QObject::deleteLater);
    connect(get, &THTTPGet::OnDoneString, get, &QObject::deleteLater);
}

void PlaylistFetch::reportFailure()
{
    const auto deadline = std::chrono::duration_cast<std::chrono::seconds>(m_deadline.intervalAsDuration());
    const bool timedOut = m_timedOut;
    const bool overBound = m_get->TooLarge();
    const QString certificateError = m_get->CertificateError();
    const QString failure = m_get->Failure();
    finish();
    if (timedOut)
        emit failed(Failure::TimedOut, tr("the server did not answer within %1 s").arg(deadline.count()));
    else if (overBound)
        emit tooLarge();
    else if (!certificateError.isEmpty())
        emit failed(Failure::Untrusted, certificateError);
    else
        emit failed(Failure::Error, failure);
}

// The component is let go once its report has run: it may not be destroyed inside it.
void PlaylistFetch::finish()
{
    m_deadline.stop();
    std::exchange(m_get, nullptr)->deleteLater();
}
