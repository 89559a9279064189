/*
 * Reads and writes M3U playlists. ParseM3u holds the name from an #EXTINF line until the next line
 * that is neither blank nor a comment, and that line becomes the link. FitsM3u tells whether a
 * station that M3uText writes would be read back by ParseM3u unchanged.
 */
#include "M3uPlaylist.h"

namespace {

const QByteArray InfoTag("#EXTINF:");

bool isBlank(const QByteArray &line)
{
    return line.trimmed().isEmpty();
}

// The name is what follows the first comma outside the quoted attribute values; without
// such a comma the line names nothing.
std::optional<QByteArray> nameOfInfoLine(const QByteArray &line)
{
    // Scanning starts after the tag: in #EXTINF:-1 tvg-name="A, B",News the comma inside the
    // quotes is passed over, and the name is "News".
    bool quoted = false;
    for (qsizetype i = InfoTag.size(); i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return line.sliced(i + 1);
    }
    return std::nullopt;
}

bool isInfoLine(const QByteArray &line)
{
    return line.size() >= InfoTag.size() && line.first(InfoTag.size()).compare(InfoTag, Qt::CaseInsensitive) == 0;
}

ParsedPlaylist noLinkAfter(int infoLine)
{
    return ParsedPlaylist{{}, InputError{infoLine, QStringLiteral("no link follows this #EXTINF line")}};
}

} // namespace

ParsedPlaylist ParseM3u(const QList<QByteArray> &lines)
{
    ParsedPlaylist playlist;
    std::optional<QByteArray> pendingName;
    int pendingInfoLine = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (isInfoLine(line)) {
            // Two #EXTINF lines with no link between them fail at the first of the two.
            if (pendingInfoLine != 0)
                return noLinkAfter(pendingInfoLine);
            pendingName = nameOfInfoLine(line);
            pendingInfoLine = int(i + 1);
        } else if (!isBlank(line) && !line.startsWith('#')) {
            // An #EXTINF line without a name, or no #EXTINF line at all, leaves the link as the
            // name.
            playlist.stations.append({pendingName.value_or(line), line});
            pendingName.reset();
            pendingInfoLine = 0;
        }
    }
    return pendingInfoLine != 0 ? noLinkAfter(pendingInfoLine) : playlist;
}

bool FitsM3u(const PlaylistStation &station)
{
    const auto hasBreak = [](const QByteArray &bytes) { return bytes.contains('\n') || bytes.contains('\r'); };
    // A link beginning with "#" would be read back as a comment, and a blank link would be passed
    // over, so neither fits.
    return !hasBreak(station.name) && !hasBreak(station.link) && !isBlank(station.link)
        && !station.link.startsWith('#');
}

QByteArray M3uText(const QList<PlaylistStation> &stations)
{
    QByteArray text("#EXTM3U\n");
    for (const PlaylistStation &station : stations)
        text += InfoTag + "-1," + station.name + '\n' + station.link + '\n';
    return text;
}
