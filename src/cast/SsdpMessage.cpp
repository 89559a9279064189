/*
 * Parses SSDP datagrams into Message values and builds the M-SEARCH for media renderers. read()
 * uses the start line to tell a search answer from a NOTIFY. It then scans the header lines for
 * the ones it keeps, reading ST for answers and NT for notifications. A NOTIFY is accepted only as
 * alive or byebye. Every message needs a USN, and a LOCATION too unless it is a byebye.
 */
#include "SsdpMessage.h"

#include <QList>

namespace Ssdp {

namespace {

// "max-age=1800", among other directives, in any case and with blanks anywhere.
int maxAgeOf(QByteArrayView cacheControl)
{
    // "no-cache, MAX-AGE = 900" gives 900; "max-age=0", an unreadable number or no max-age at all
    // gives the default 1800.
    for (QByteArrayView directive : QByteArray(cacheControl.toByteArray()).split(',')) {
        directive = directive.trimmed();
        const qsizetype equals = directive.indexOf('=');
        if (equals < 0 || directive.first(equals).trimmed().compare("max-age", Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int seconds = directive.sliced(equals + 1).trimmed().toInt(&ok);
        // A day at most: a device that asks for longer is checked on again sooner.
        if (ok && seconds > 0)
            return qMin(seconds, 24 * 3600);
    }
    return DefaultMaxAgeSeconds;
}

} // namespace

QByteArray Message::deviceId() const
{
    const qsizetype separator = usn.indexOf("::");
    // With no "::" the whole USN is the id; "uuid:x::urn:schemas-upnp-org:device:MediaRenderer:1"
    // gives "uuid:x".
    return (separator < 0 ? usn : usn.first(separator)).trimmed();
}

std::optional<Message> read(QByteArrayView datagram)
{
    if (datagram.size() > MaxDatagramBytes)
        return std::nullopt;
    // Lines are split on LF only; trimmed() later drops the CR that ends each one.
    const QList<QByteArray> lines = datagram.toByteArray().split('\n');
    const QByteArray start = lines.first().trimmed();
    Message message;
    bool notify = false;
    // The status follows "HTTP/1.x ", eight characters; qMin keeps sliced() in range for a start
    // line shorter than that.
    if (start.startsWith("HTTP/1.") && start.sliced(qMin<qsizetype>(start.size(), 8)).trimmed().startsWith("200"))
        message.kind = Message::Kind::Answer;
    else if (start.startsWith("NOTIFY * HTTP/1."))
        notify = true;
    else
        return std::nullopt;

    QByteArray nts;
    QByteArray cacheControl;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before a colon, the blank line at the end among them, are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.first(colon).trimmed().toUpper();
        const QByteArray value = line.sliced(colon + 1).trimmed();
        if (name == "LOCATION")
            message.location = value;
        else if (name == "USN")
            message.usn = value;
        else if (name == (notify ? "NT" : "ST"))
            message.type = value;
        else if (name == "NTS")
            nts = value;
        else if (name == "CACHE-CONTROL")
            cacheControl = value;
    }
    if (notify) {
        if (nts == "ssdp:alive")
            message.kind = Message::Kind::Alive;
        else if (nts == "ssdp:byebye")
            message.kind = Message::Kind::ByeBye;
        else
            return std::nullopt;
    }
    // A byebye may come without LOCATION; the other kinds are dropped without it, and every kind
    // is dropped without USN.
    if (message.usn.isEmpty() || (message.kind != Message::Kind::ByeBye && message.location.isEmpty()))
        return std::nullopt;
    message.maxAgeSeconds = maxAgeOf(cacheControl);
    return message;
}

QByteArray searchRequest(int mx)
{
    return "M-SEARCH * HTTP/1.1\r\n"
           "HOST: 239.255.255.250:1900\r\n"
           "MAN: \"ssdp:discover\"\r\n"
           "MX: " + QByteArray::number(mx) + "\r\n"
           "ST: " + QByteArray(MediaRendererType) + "\r\n"
           "\r\n";
}

} // namespace Ssdp
