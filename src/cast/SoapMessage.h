#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The SOAP envelopes of UPnP control: an action with its arguments, and the answer with the
// action's out-arguments or a fault with UPnP's error code.
namespace Soap {

using Arguments = QList<QPair<QByteArray, QString>>;

// The body to POST, every argument's value escaped (so a DIDL-Lite document given as an
// argument arrives as text, to be read by the device as a document of its own).
QByteArray requestBody(QByteArrayView serviceType, QByteArrayView action, const Arguments &arguments);
// The SOAPACTION header's value: the service type and the action, quoted.
QByteArray actionHeader(QByteArrayView serviceType, QByteArrayView action);

struct Answer {
    enum class Kind {
        Done,       // the action's response, with its out-arguments
        Fault,      // a UPnP error
        Unreadable, // neither: no envelope, or not the response to this action
    };
    Kind kind = Kind::Unreadable;
    QHash<QString, QString> values;  // by the out-arguments' names
    int errorCode = 0;               // Fault: 401, 714, ...; 0 when the fault gave none
    QString errorDescription;        // Fault: as the device wrote it, cleaned and bounded
};

Answer readAnswer(QByteArrayView xml, QByteArrayView action);

} // namespace Soap
