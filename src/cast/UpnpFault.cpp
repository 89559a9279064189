/*
 * Turns a renderer's UPnP fault into a translated sentence. Codes shared by every service are
 * looked up first, then the table of the service named in the service type. Last comes a generic
 * sentence that carries the code and, when there is one, the device's own description.
 */
#include "UpnpFault.h"

#include <QCoreApplication>

namespace {

// The sentences are marked for translation where they stand.
QString text(const char *sentence)
{
    // QT_TRANSLATE_NOOP at each call only marks the literal for extraction, and the lookup happens
    // here at run time. Both must name the same "UpnpFault" context.
    return QCoreApplication::translate("UpnpFault", sentence);
}

QString avTransportText(int code)
{
    switch (code) {
    case 701:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device cannot do that now"));
    case 702:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device has no stream to play"));
    case 703:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device could not read the stream"));
    case 704:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device cannot play this format"));
    case 705:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device is held by another controller"));
    case 714:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device does not accept this kind of stream"));
    case 715:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device says the stream is busy"));
    case 716:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device could not find the stream"));
    case 717:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device does not play at this speed"));
    case 718:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device has no such player"));
    case 719:
    case 720:
    case 721:
    case 722:
    case 723:
    case 724:
    case 725:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device refuses the stream for its rights management"));
    default:
        // An empty string tells UpnpFaultText that this service has no sentence for the code.
        return {};
    }
}

QString renderingControlText(int code)
{
    switch (code) {
    case 702:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device has no such player"));
    case 703:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device has no such sound channel"));
    default:
        return {};
    }
}

} // namespace

QString UpnpFaultText(QByteArrayView serviceType, int code, const QString &description)
{
    // These codes mean the same in every service, so they are answered before the service type is
    // looked at.
    switch (code) {
    case 401:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device does not offer this action"));
    case 402:
    case 600:
    case 601:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device did not understand the request"));
    case 501:
        return text(QT_TRANSLATE_NOOP("UpnpFault", "the device could not carry out the request"));
    default:
        break;
    }
    QString known;
    // The service type is matched as a substring with its colons, so
    // "urn:schemas-upnp-org:service:AVTransport:1" matches. A type of neither kind leaves known
    // empty.
    if (serviceType.contains(":AVTransport:"))
        known = avTransportText(code);
    else if (serviceType.contains(":RenderingControl:"))
        known = renderingControlText(code);
    if (!known.isEmpty())
        return known;
    if (description.isEmpty())
        return QCoreApplication::translate("UpnpFault", "the device refused (error %1)").arg(code);
    // Example: code 712 on AVTransport, with description "Busy", matches no table and gives "the
    // device refused (error 712: Busy)".
    return QCoreApplication::translate("UpnpFault", "the device refused (error %1: %2)").arg(code).arg(description);
}
