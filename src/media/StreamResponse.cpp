/*
 * Reads a response head line by line. addLine() starts afresh at each status line and gathers the
 * headers that matter into fields. At the blank line that ends the head it calls decide(), which
 * turns status, length and content type into the Kind, with isHandedOverType() and isEndlessType()
 * sorting the content types.
 */
#include "StreamResponse.h"

#include "IcyReader.h"

#include <QList>

namespace {

// Types that name something other than the stream's own sound or picture: a list of links,
// a manifest of segments, a page or a document.
bool isHandedOverType(const QByteArray &type)
{
    static const QByteArrayView Types[] = {
        "audio/x-mpegurl", "audio/mpegurl", "application/vnd.apple.mpegurl", "application/x-mpegurl",
        "audio/x-scpls", "application/pls+xml", "application/xspf+xml", "audio/x-ms-asx", "video/x-ms-asf",
        "video/x-ms-wax", "video/x-ms-wvx", "audio/x-pn-realaudio", "application/dash+xml", "application/xml",
        "application/json",
    };
    if (type.startsWith("text/"))
        return true;
    for (const QByteArrayView known : Types) {
        if (type == known)
            return true;
    }
    return false;
}

// Camera pictures pushed one after the other, an MPEG transport stream of a TV channel, and
// Shoutcast's AAC+ are never files.
bool isEndlessType(const QByteArray &type)
{
    return type == "multipart/x-mixed-replace" || type == "video/mp2t" || type == "audio/aacp";
}

} // namespace

StreamResponse::Kind StreamResponse::addLine(QByteArrayView line)
{
    line = line.trimmed();
    if (line.startsWith("HTTP/") || line.startsWith("ICY ")) {
        *this = StreamResponse{};
        m_inHead = true;
        m_declaresLive = line.startsWith("ICY ");
        const qsizetype space = line.indexOf(' ');
        const QByteArrayView rest = line.sliced(space + 1);
        // "HTTP/1.1 200 OK" gives rest "200 OK", status 200 and reason "OK". A status that is no
        // number gives 0, which decide() refuses.
        m_status = rest.first(qMin<qsizetype>(3, rest.size())).toInt();
        m_reason = rest.size() > 4 ? rest.sliced(4).toByteArray() : QByteArray();
        return m_kind;
    }
    // Lines after a head and before the next status line change nothing.
    if (!m_inHead)
        return m_kind;
    if (line.isEmpty()) {
        m_inHead = false;
        decide();
        return m_kind;
    }
    const qsizetype colon = line.indexOf(':');
    // A line without a name before its colon is passed over.
    if (colon <= 0)
        return m_kind;
    const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
    const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
    if (name.startsWith("icy-") || name.startsWith("ice-"))
        m_declaresLive = true;
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (ok && length >= 0)
            m_contentLength = length;
    } else if (name == "content-type") {
        // Parameters go: "Audio/MPEG; charset=x" keeps "audio/mpeg".
        m_contentType = value.split(';').first().trimmed().toLower();
    } else if (name == "icy-metaint") {
        m_metaInterval = IcyReader::metaInterval(value);
    } else if (name == "icy-name") {
        m_station.name = value;
    } else if (name == "icy-genre") {
        m_station.genre = value;
    } else if (name == "icy-url") {
        m_station.url = value;
    } else if (name == "icy-br") {
        m_station.bitrate = value;
    } else if (name == "server" && (value.toLower().contains("icecast") || value.toLower().contains("shoutcast"))) {
        m_declaresLive = true;
    }
    return m_kind;
}

void StreamResponse::decide()
{
    // A redirect's head leaves the kind Pending; the next status line starts the next head.
    if (m_status >= 300 && m_status < 400)
        return;  // libcurl follows it, or gives up on it
    if (m_status < 200 || m_status >= 300) {
        m_kind = Kind::Refused;
        return;
    }
    if (isEndlessType(m_contentType))
        m_declaresLive = true;
    // Any length sent, 0 included, makes it HandOver. Being declared live changes only
    // declaresLive(), never the kind.
    m_kind = m_contentLength || isHandedOverType(m_contentType) ? Kind::HandOver : Kind::Live;
}

QString StreamResponse::refusal() const
{
    QString text = QStringLiteral("HTTP error %1").arg(m_status);
    if (!m_reason.isEmpty())
        text += QLatin1Char(' ') + QString::fromLatin1(m_reason);
    return text;
}
