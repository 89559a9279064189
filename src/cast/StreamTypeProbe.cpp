/*
 * Sends a GET for a link without following redirects and reads only the head of the reply. The
 * first metadata change gives the Content-Type when the status is 200, and an empty type
 * otherwise. Whichever comes first of that head, the reply finishing or the deadline timer ends
 * the question through finish(), which answers and closes the connection.
 */
#include "StreamTypeProbe.h"

#include "DeviceRequest.h"
#include "UserAgent.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

StreamTypeProbe::StreamTypeProbe(QObject *parent)
    : QObject(parent)
    , m_network(NewDeviceNetwork(this))
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DeadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish({}); });
}

StreamTypeProbe::~StreamTypeProbe()
{
    cancel();
}

void StreamTypeProbe::ask(const QByteArray &link)
{
    cancel();
    QNetworkRequest request(QUrl::fromEncoded(link, QUrl::StrictMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(UserAgent()));
    m_reply = m_network->get(request);
    // The head is all that is wanted: the body of an endless stream never finishes.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        finish(status == 200 ? m_reply->rawHeader("Content-Type") : QByteArray());
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] { finish({}); });
    m_deadline.start();
}

void StreamTypeProbe::cancel()
{
    m_deadline.stop();
    if (!m_reply)
        return;
    // Disconnecting before abort() keeps the finished signal that abort raises from reaching
    // finish() a second time.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void StreamTypeProbe::finish(const QByteArray &contentType)
{
    // A call that comes after the question ended finds no reply and a stopped timer and is
    // dropped, so answered is emitted at most once for each ask().
    if (!m_reply && !m_deadline.isActive())
        return;
    cancel();
    emit answered(contentType);
}
