#pragma once

#include <QByteArrayView>
#include <QString>

// What a renderer's refusal means, said in plain words for the status line ("the device does
// not accept this kind of stream"), from the UPnP error code of its SOAP fault. The codes from
// 700 on mean different things in each service, hence the service type. A code the player
// does not know is given with the device's own description.
QString UpnpFaultText(QByteArrayView serviceType, int code, const QString &description);
