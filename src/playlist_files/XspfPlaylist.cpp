/*
 * Reads XSPF with a streaming XML reader. A track start opens a Track, its location, title and
 * image children fill it, and its end turns it into a station or an unread entry. Only one track
 * is open at a time: a track start inside another replaces it. Elements outside a track, such as
 * the playlist's own title, are ignored. XspfText writes the same shape back with
 * QXmlStreamWriter.
 */
#include "XspfPlaylist.h"

#include "LineList.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct Track {
    QString location;
    QString title;
    QString image;
    // The line of the track's start element, used when the track is reported unread.
    int line = 0;
};

// name() is the local name, so a namespace prefix does not matter, and letter case is ignored:
// "Track" matches.
bool isNamed(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

PlaylistContent ReadXspf(QByteArrayView text, qsizetype maxEntries)
{
    PlaylistContent playlist;
    QXmlStreamReader xml(text.toByteArray());
    std::optional<Track> track;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && isNamed(xml, QLatin1StringView("track"))) {
            track = Track{{}, {}, {}, int(xml.lineNumber())};
        } else if (xml.isStartElement() && track && isNamed(xml, QLatin1StringView("location"))) {
            // IncludeChildElements gathers the text of nested elements too, and reading moves past
            // the element's end. Only the first non-blank location is kept; a blank first one lets
            // a later one in.
            const QString location = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (track->location.isEmpty())
                track->location = location;
        } else if (xml.isStartElement() && track && isNamed(xml, QLatin1StringView("title"))) {
            // A later title replaces an earlier one; simplified() turns runs of white space into
            // one blank.
            track->title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (xml.isStartElement() && track && isNamed(xml, QLatin1StringView("image"))) {
            // A later image replaces an earlier one.
            track->image = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.isEndElement() && track && isNamed(xml, QLatin1StringView("track"))) {
            if (track->location.isEmpty()) {
                playlist.unread.append({track->line, QCoreApplication::translate("XspfPlaylist", "the track has no location")});
            } else if (!LineList::fitsOneLine(track->location.toUtf8())) {
                playlist.unread.append({track->line, QCoreApplication::translate("XspfPlaylist", "the track breaks a line inside its location")});
            } else {
                const QByteArray link = track->location.toUtf8();
                playlist.stations.append({track->title.isEmpty() ? link : track->title.toUtf8(), link});
                // A logo that fails the one-line check is dropped, but the station is still kept.
                if (LineList::fitsOneLine(track->image.toUtf8()))
                    playlist.stations.last().logo = track->image.toUtf8();
                // Returns at once with maxEntries + 1 stations, so the rest of the XML is neither
                // read nor checked.
                if (playlist.stations.size() > maxEntries)
                    return playlist;
            }
            // Reset, so that elements after the track's end are not taken as its children.
            track.reset();
        }
    }
    // Stations read before an error are kept. A premature end, or a track still open at the end,
    // is reported as the XML breaking off; any other error carries the parser's message.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        playlist.unread.append({int(xml.lineNumber()), QCoreApplication::translate("XspfPlaylist", "not well-formed XML: ") + xml.errorString()});
    else if (xml.hasError() || track)
        playlist.unread.append({int(xml.lineNumber()), QCoreApplication::translate("XspfPlaylist", "the XML breaks off")});
    return playlist;
}

QByteArray XspfText(const QList<PlaylistStation> &stations)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeDefaultNamespace(QStringLiteral("http://xspf.org/ns/0/"));
    xml.writeStartElement(QStringLiteral("trackList"));
    for (const PlaylistStation &station : stations) {
        xml.writeStartElement(QStringLiteral("track"));
        xml.writeTextElement(QStringLiteral("location"), QString::fromUtf8(station.link));
        xml.writeTextElement(QStringLiteral("title"), QString::fromUtf8(station.name));
        // The image element is written only when the station has a logo.
        if (!station.logo.isEmpty())
            xml.writeTextElement(QStringLiteral("image"), QString::fromUtf8(station.logo));
        xml.writeEndElement();
    }
    // writeEndDocument closes every element still open: the trackList and the playlist.
    xml.writeEndDocument();
    return text;
}
