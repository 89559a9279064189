/*
 * Turns playlist text into catalogue stations. ParsePlaylist strips a UTF-8 byte order mark,
 * splits the text into lines, refuses lines that hold a stray CR or a zero byte, detects the
 * format and hands the text to that format's reader. The M3U, PLS, XSPF and ASX readers give a
 * PlaylistContent that whole turns into either all of its stations or the first error.
 * Tab-separated text goes straight to ParseTsv with the split lines. ParsePlaylistFile reads at
 * most MaxListFileBytes of a file before parsing it.
 */
#include "Playlist.h"

#include "AsxPlaylist.h"
#include "InputLines.h"
#include "M3uPlaylist.h"
#include "PlaylistFile.h"
#include "PlsPlaylist.h"
#include "TsvPlaylist.h"
#include "XspfPlaylist.h"

#include "LineList.h"
#include "ListFile.h"
#include "WholeFile.h"

#include <QFile>

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

std::optional<InputError> refuseBreakingBytes(const QList<QByteArray> &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        // After SplitInputLines, a CR is left only where no LF follows it, as in "a\rb" or a CR
        // that ends the text.
        if (lines[i].contains('\r'))
            return InputError{line, QStringLiteral("a carriage return inside the line would break a station's name "
                                                   "or link in two")};
        if (lines[i].contains('\0'))
            return InputError{line, QStringLiteral("a zero byte would cut a station's name or link short")};
    }
    return std::nullopt;
}

bool startsWithNoCase(const QByteArray &line, QByteArrayView prefix)
{
    return line.size() >= prefix.size() && line.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// A catalogue takes a playlist whole or not at all; a name that would split its line in the
// catalogue files (an XML title may span lines) spoils it too.
ParsedPlaylist whole(PlaylistContent content)
{
    // Only the first unread entry is reported, and the stations that were read are dropped with
    // it.
    if (!content.unread.isEmpty())
        return ParsedPlaylist{{}, content.unread.first()};
    for (const PlaylistStation &station : std::as_const(content.stations)) {
        // The error names the station by its link, because its title is the text that breaks.
        if (!LineList::fitsOneLine(station.name))
            return ParsedPlaylist{{}, InputError{0, QStringLiteral("the title of ") + QString::fromUtf8(station.link)
                                                        + QStringLiteral(" breaks a line")}};
    }
    return ParsedPlaylist{std::move(content.stations), std::nullopt};
}

} // namespace

PlaylistFormat DetectPlaylistFormat(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Only the first non-blank line is looked at for XML; XML that is neither XSPF nor ASX
        // falls through to the tests below.
        if (trimmed.startsWith('<')) {
            const std::optional<PlaylistFileFormat> xml = PlaylistFormatOfContent(lines.join('\n'));
            if (xml == PlaylistFileFormat::Xspf)
                return PlaylistFormat::Xspf;
            if (xml == PlaylistFileFormat::Asx)
                return PlaylistFormat::Asx;
        }
        break;
    }
    // The M3U test comes before the PLS and TSV tests, so a file with any line beginning with
    // #EXTINF is M3U even if it holds tabs. Lines are not trimmed here, so a tag after leading
    // spaces does not count.
    for (const QByteArray &line : lines) {
        if (startsWithNoCase(line, "#EXTM3U") || startsWithNoCase(line, "#EXTINF"))
            return PlaylistFormat::M3u;
    }
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.compare("[playlist]", Qt::CaseInsensitive) == 0)
            return PlaylistFormat::Pls;
        break;
    }
    for (const QByteArray &line : lines) {
        if (line.contains('\t'))
            return PlaylistFormat::Tsv;
    }
    return PlaylistFormat::M3u;
}

ParsedPlaylist ParsePlaylist(const QByteArray &text)
{
    // The mark is stripped from the text itself and not only from the lines, because the format
    // readers get body rather than lines.
    const QByteArray body = text.startsWith(Utf8ByteOrderMark) ? text.sliced(Utf8ByteOrderMark.size()) : text;
    const QList<QByteArray> lines = SplitInputLines(body);
    if (std::optional<InputError> error = refuseBreakingBytes(lines))
        return ParsedPlaylist{{}, std::move(error)};
    switch (DetectPlaylistFormat(lines)) {
    case PlaylistFormat::M3u:
        return whole(ReadM3u(body));
    case PlaylistFormat::Pls:
        return whole(ReadPls(body));
    case PlaylistFormat::Xspf:
        return whole(ReadXspf(body));
    case PlaylistFormat::Asx:
        return whole(ReadAsx(body));
    case PlaylistFormat::Tsv:
        // Tab-separated text skips whole, and ParseTsv's result is returned as it stands.
        return ParseTsv(lines);
    }
    // Reached only for a value outside the enum; it gives no stations and no error.
    return {};
}

ParsedPlaylist ParsePlaylistFile(const QString &path)
{
    QFile file(path);
    // Opening the file first gives an errorString to report for a file that cannot be opened at
    // all; the content is then read by path, with the size limit.
    if (!file.open(QIODevice::ReadOnly))
        return ParsedPlaylist{{}, InputError{0, QStringLiteral("cannot be read: ") + file.errorString()}};
    // No playlist that fits in a catalogue is larger than a catalogue file may be.
    const std::optional<QByteArray> text = ReadWholeFile(path, MaxListFileBytes);
    if (!text)
        return ParsedPlaylist{{}, InputError{0, QStringLiteral("cannot be read, or larger than %1 bytes")
                                                    .arg(MaxListFileBytes)}};
    return ParsePlaylist(*text);
}
