/*
 * Sends HTTP requests to devices within bounds on size and time, and gathers the outcome into one
 * DeviceReply: a status, headers and body, or a failure text with status 0 and no body. The
 * callback runs only while its context object lives.
 */
#include "DeviceRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

QByteArray DeviceReply::header(QByteArrayView name) const
{
    // Names compare case-insensitively; the first match wins, and the result is empty when none
    // does.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QNetworkAccessManager *NewDeviceNetwork(QObject *parent)
{
    auto *network = new QNetworkAccessManager(parent);
    // No proxy, and redirects are not followed: a 3xx comes back as the reply itself.
    network->setProxy(QNetworkProxy::NoProxy);
    network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return network;
}

void SendDeviceRequest(QNetworkAccessManager &network, const DeviceRequest &request, QObject *context,
                       std::function<void(const DeviceReply &)> done)
{
    QNetworkRequest wanted(request.url);
    wanted.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    wanted.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto &[name, value] : request.headers)
        wanted.setRawHeader(name, value);
    QNetworkReply *reply = network.sendCustomRequest(wanted, request.method, request.body);

    struct Progress {
        DeviceReply result;
        bool tooLarge = false;
        bool overdue = false;
    };
    auto progress = std::make_shared<Progress>();
    const qint64 maxBytes = request.maxBytes;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, progress, maxBytes] {
        progress->result.body += reply->readAll();
        // Once the body passes maxBytes it is dropped and the reply aborted; tooLarge keeps the
        // finished slot from reading the rest.
        if (progress->result.body.size() > maxBytes) {
            progress->tooLarge = true;
            progress->result.body.clear();
            reply->abort();
        }
    });
    // The timer is parented to the reply, so it goes once the reply is deleted.
    QTimer::singleShot(request.deadlineMs, reply, [reply, progress] {
        progress->overdue = true;
        reply->abort();
    });
    QPointer<QObject> guard(context);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, progress, guard, done = std::move(done), request] {
        reply->deleteLater();
        DeviceReply &result = progress->result;
        if (!progress->tooLarge)
            result.body += reply->readAll();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        for (const QNetworkReply::RawHeaderPair &header : reply->rawHeaderPairs())
            result.headers.append(header);
        // Too long is told before overdue, since both abort the reply; a zero status with neither
        // means no HTTP answer came. The deadline is told in seconds: 2500 ms gives "2.5 s".
        if (progress->tooLarge)
            result.failure = QCoreApplication::translate("DeviceRequest", "the device's answer was too long");
        else if (progress->overdue)
            result.failure = QCoreApplication::translate("DeviceRequest", "the device did not answer within %1 s")
                                 .arg(request.deadlineMs / 1000.0);
        else if (result.status == 0)
            result.failure = reply->errorString();
        // Any failure leaves status 0 and no body, so a caller sees either a failure or a full
        // answer, never a partial one.
        if (!result.failure.isEmpty()) {
            result.status = 0;
            result.body.clear();
        }
        // The reply is deleted either way, but done is not called once the context is destroyed.
        if (guard)
            done(result);
    });
}
