/*
 * Turns raw playlist lines into name-and-link stations; the first bad line ends parsing and
 * returns no stations, only an error with that line's number.
 */
#include "TsvPlaylist.h"

ParsedPlaylist ParseTsv(const QList<QByteArray> &lines)
{
    ParsedPlaylist playlist;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            return ParsedPlaylist{{}, InputError{int(i + 1), QStringLiteral("expected name<TAB>link")}};
        const QByteArray link = line.sliced(tab + 1);
        if (link.trimmed().isEmpty())
            return ParsedPlaylist{{}, InputError{int(i + 1), QStringLiteral("the station has no link")}};
        playlist.stations.append({line.first(tab), link});
    }
    return playlist;
}
