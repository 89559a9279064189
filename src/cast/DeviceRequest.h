#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// One HTTP request to a device on the local network: a description, a SOAP action, an event
// subscription. Asynchronous on the GUI thread; bounded as nothing a device sends may take the
// player: the answer's body is cut off beyond maxBytes and the whole exchange beyond the
// deadline, both then counting as failures. No proxy, no redirect: the device answers itself.
struct DeviceRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 maxBytes = 64 * 1024;
    int deadlineMs = 5000;
};

struct DeviceReply {
    int status = 0;  // 0 when no answer came
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Why no usable answer came, in a few words; empty when one did (whatever its status).
    QString failure;

    QByteArray header(QByteArrayView name) const;
};

// The reply is handed to done on the GUI thread, unless context is gone by then.
void SendDeviceRequest(QNetworkAccessManager &network, const DeviceRequest &request, QObject *context,
                       std::function<void(const DeviceReply &)> done);

// A network access manager for devices: no proxy, whatever the environment names.
QNetworkAccessManager *NewDeviceNetwork(QObject *parent);
