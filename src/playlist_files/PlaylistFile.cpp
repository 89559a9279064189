/*
 * Turns playlist bytes into the stations the player keeps. ReadPlaylistFile bounds and reads a
 * local file and takes its format from the name, falling back to M3U. It then passes the text to
 * ReadPlaylistText, which strips a byte order mark and mends CR-only line ends. That function also
 * lets the content's own signature override the given format and sets HLS indexes aside. It then
 * runs the format's reader through readContent and filters each link through acceptedLink against
 * the playlist's base. The PlaylistFormatOf helpers map names, Content-Types and the start of the
 * text to formats.
 */
#include "PlaylistFile.h"

#include "AsxPlaylist.h"
#include "M3uPlaylist.h"
#include "PlsPlaylist.h"
#include "RamPlaylist.h"
#include "XspfPlaylist.h"

#include "PlayableLink.h"
#include "StationName.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// Each reader is bounded by MaxPlaylistEntries, so it stops one entry past the limit and
// ReadPlaylistText can detect the excess. The RAM reader yields links only: each station is named
// by its link, and no entries are reported unread.
PlaylistContent readContent(QByteArrayView text, PlaylistFileFormat format)
{
    switch (format) {
    case PlaylistFileFormat::M3u:
        return ReadM3u(text, MaxPlaylistEntries);
    case PlaylistFileFormat::Pls:
        return ReadPls(text, MaxPlaylistEntries);
    case PlaylistFileFormat::Xspf:
        return ReadXspf(text, MaxPlaylistEntries);
    case PlaylistFileFormat::Asx:
        return ReadAsx(text, MaxPlaylistEntries);
    // Falls through to the RAM reading after the switch.
    case PlaylistFileFormat::Ram:
        break;
    }
    PlaylistContent ram;
    for (const QByteArray &link : decodeRamPlaylist(text.toByteArray(), MaxPlaylistEntries))
        ram.stations.append({link, link});
    return ram;
}

// What an entry's link may be depends on where the playlist came from. One on this computer
// may name files beside it; one fetched from the network names only network streams, or it
// could make the player open any file the listener can read.
std::optional<QByteArray> acceptedLink(const QByteArray &entry, const QUrl &base)
{
    const QByteArray link = entry.trimmed();
    if (link.isEmpty() || HoldsControlCharacters(link))
        return std::nullopt;
    const QUrl url = QUrl::fromEncoded(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // A playable scheme is judged by IsPlayableLink alone, whatever the playlist's base.
    if (IsPlayableLinkScheme(scheme.toLatin1()))
        return IsPlayableLink(link) ? std::optional(link) : std::nullopt;
    const bool local = base.isLocalFile();
    // A file: link is accepted only in a playlist that is itself a local file, and is returned
    // re-encoded.
    if (scheme == QLatin1String("file"))
        return local && url.isValid() ? std::optional(url.toEncoded()) : std::nullopt;
    // A scheme the player does not play, or a drive letter written as one ("c:x.mp3"), is no
    // path relative to the playlist.
    if (!scheme.isEmpty())
        return std::nullopt;
    const QUrl whole = base.resolved(url);
    if (!url.isValid() || !(local ? whole.isLocalFile() : IsPlayableLink(whole.toEncoded())))
        return std::nullopt;
    return whole.toEncoded();
}

PlaylistReading refused(const QString &why)
{
    PlaylistReading reading;
    reading.refusal = why;
    return reading;
}

// The message's figure matches MaxPlaylistFileBytes, 16 MiB.
QString sizeRefusal()
{
    return QCoreApplication::translate("PlaylistFile", "The playlist is larger than 16 MiB.");
}

} // namespace

// QFileInfo::suffix takes the text after the last dot, lower-cased here: "a.tar.M3U8" gives M3u.
// This works on a link's path as well as on a file name.
std::optional<PlaylistFileFormat> PlaylistFormatOfName(QStringView pathOrName)
{
    const QString suffix = QFileInfo(pathOrName.toString()).suffix().toLower();
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return PlaylistFileFormat::M3u;
    if (suffix == QLatin1String("pls"))
        return PlaylistFileFormat::Pls;
    if (suffix == QLatin1String("xspf"))
        return PlaylistFileFormat::Xspf;
    if (suffix == QLatin1String("asx"))
        return PlaylistFileFormat::Asx;
    if (suffix == QLatin1String("ram"))
        return PlaylistFileFormat::Ram;
    return std::nullopt;
}

std::optional<PlaylistFileFormat> PlaylistFormatOfContentType(QByteArrayView contentType)
{
    // Parameters are cut at the first ';': "audio/x-scpls; charset=utf-8" becomes "audio/x-scpls",
    // so Pls.
    const qsizetype parameters = contentType.indexOf(';');
    const QByteArray type =
        (parameters < 0 ? contentType : contentType.first(parameters)).trimmed().toByteArray().toLower();
    if (type == "audio/x-mpegurl" || type == "audio/mpegurl" || type == "application/vnd.apple.mpegurl"
        || type == "application/x-mpegurl")
        return PlaylistFileFormat::M3u;
    if (type == "audio/x-scpls" || type == "audio/scpls")
        return PlaylistFileFormat::Pls;
    if (type == "application/xspf+xml")
        return PlaylistFileFormat::Xspf;
    if (type == "audio/x-ms-asx" || type == "video/x-ms-asf" || type == "video/x-ms-asx")
        return PlaylistFileFormat::Asx;
    if (type == "audio/x-pn-realaudio")
        return PlaylistFileFormat::Ram;
    return std::nullopt;
}

std::optional<PlaylistFileFormat> PlaylistFormatOfContent(QByteArrayView text)
{
    if (text.startsWith(Utf8ByteOrderMark))
        text = text.sliced(Utf8ByteOrderMark.size());
    // Only the first 4096 bytes are looked at. They are trimmed and lower-cased, so leading blanks
    // and letter case do not matter.
    const QByteArray start = text.first(std::min<qsizetype>(text.size(), 4096)).trimmed().toByteArray().toLower();
    if (start.startsWith("[playlist]"))
        return PlaylistFileFormat::Pls;
    if (start.startsWith("#extm3u") || start.startsWith("#extinf"))
        return PlaylistFileFormat::M3u;
    if (start.startsWith('<')) {
        // ASX is tested before XSPF, so an ASX text that also holds "<playlist" is still read as
        // ASX.
        if (start.contains("<asx"))
            return PlaylistFileFormat::Asx;
        if (start.contains("<playlist"))
            return PlaylistFileFormat::Xspf;
    }
    return std::nullopt;
}

PlaylistReading ReadPlaylistText(const QByteArray &text, PlaylistFileFormat format, const QUrl &base)
{
    // The size is checked before anything is copied.
    if (text.size() > MaxPlaylistFileBytes)
        return refused(sizeRefusal());
    QByteArray body = text.startsWith(Utf8ByteOrderMark) ? text.sliced(Utf8ByteOrderMark.size()) : text;
    // Written on an old Mac: its lines end in CR alone.
    if (!body.contains('\n'))
        body.replace('\r', '\n');
    // The given format is used only when the text shows no signature, such as a bare list of
    // links.
    const PlaylistFileFormat shown = PlaylistFormatOfContent(body).value_or(format);
    PlaylistReading reading;
    // An HLS index returns with no stations, no unread entries and no guide links, only the flag
    // set.
    if (shown == PlaylistFileFormat::M3u && IsHlsPlaylist(body)) {
        reading.isHlsStream = true;
        return reading;
    }
    const PlaylistContent content = readContent(body, shown);
    // Only a reader that went one past its bound gets here; the whole file is then refused and its
    // stations are dropped.
    if (content.stations.size() > MaxPlaylistEntries)
        return refused(QCoreApplication::translate("PlaylistFile", "The playlist holds more than 100,000 entries."));
    // The reader's unread entries are counted first; links refused below add to the count.
    reading.entriesNotRead = int(content.unread.size());
    for (const PlaylistStation &station : content.stations) {
        const std::optional<QByteArray> link = acceptedLink(station.link, base);
        if (!link) {
            ++reading.entriesNotRead;
            continue;
        }
        PlaylistStation kept = station;
        kept.name = CleanStationName(station.name, *link);
        kept.link = *link;
        // A logo is fetched from the network only: a file, a data link or any other scheme
        // is dropped, whatever the list's own place.
        kept.logo = IsWebLink(station.logo) ? station.logo : QByteArray();
        reading.stations.append(std::move(kept));
    }
    reading.guideLinks = content.guideLinks;
    return reading;
}

PlaylistReading ReadPlaylistFile(const QString &path)
{
    const QFileInfo file(path);
    // An oversized file is refused by its size on disk, before any byte of it is read.
    if (file.size() > MaxPlaylistFileBytes)
        return refused(sizeRefusal());
    const std::optional<QByteArray> text = ReadWholeFile(path, MaxPlaylistFileBytes);
    if (!text)
        return refused(QCoreApplication::translate("PlaylistFile", "The playlist cannot be read."));
    const std::optional<PlaylistFileFormat> format = PlaylistFormatOfName(path);
    // The base is the absolute file URL. Relative entries therefore resolve beside the playlist,
    // and file: entries are allowed.
    return ReadPlaylistText(*text, format.value_or(PlaylistFileFormat::M3u), QUrl::fromLocalFile(file.absoluteFilePath()));
}
