/*
 * Reads PLS lines into stations by gathering File and Title keys into entries numbered N. The
 * entries are kept in a map, so they come out in increasing N. The first malformed line, repeated
 * key or empty link stops the reading with an error at that line. After all lines are read, an
 * entry with a title but no link fails at its title line.
 */
#include "PlsPlaylist.h"

#include <map>

namespace {

struct Entry {
    std::optional<QByteArray> link;
    std::optional<QByteArray> title;
    int titleLine = 0;
};

// The N of "FileN" or "TitleN", when key is one of those with a positive whole number.
std::optional<int> entryNumber(const QByteArray &key, QByteArrayView prefix)
{
    // The key must be longer than the prefix, so "File" alone, "File0" and "FileX" name no entry,
    // while "file12" names entry 12. "File01" also names entry 1, so next to "File1" it is a
    // second link.
    if (key.size() <= prefix.size() || key.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool ok = false;
    const int number = key.sliced(prefix.size()).toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

bool isPassedOver(const QByteArray &trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith('[') || trimmed.startsWith(';') || trimmed.startsWith('#');
}

ParsedPlaylist failure(int line, const QString &message)
{
    return ParsedPlaylist{{}, InputError{line, message}};
}

} // namespace

ParsedPlaylist ParsePls(const QList<QByteArray> &lines)
{
    std::map<int, Entry> entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i + 1);
        if (isPassedOver(lines[i].trimmed()))
            continue;
        const qsizetype equals = lines[i].indexOf('=');
        if (equals < 0)
            return failure(line, QStringLiteral("expected KEY=VALUE"));
        const QByteArray key = lines[i].first(equals).trimmed();
        // The value is not trimmed, so spaces around a link or title are kept; only the empty-link
        // test trims.
        const QByteArray value = lines[i].sliced(equals + 1);
        if (const std::optional<int> number = entryNumber(key, "File")) {
            Entry &entry = entries[*number];
            if (entry.link)
                return failure(line, QStringLiteral("a second link for entry %1").arg(*number));
            if (value.trimmed().isEmpty())
                return failure(line, QStringLiteral("entry %1 has an empty link").arg(*number));
            entry.link = value;
        } else if (const std::optional<int> number = entryNumber(key, "Title")) {
            Entry &entry = entries[*number];
            if (entry.title)
                return failure(line, QStringLiteral("a second title for entry %1").arg(*number));
            // An empty "Title1=" still counts as a title, so the station gets an empty name rather
            // than its link.
            entry.title = value;
            entry.titleLine = line;
        }
    }

    ParsedPlaylist playlist;
    for (const auto &[number, entry] : entries) {
        if (!entry.link)
            return failure(entry.titleLine, QStringLiteral("entry %1 has a title but no File%1 link").arg(number));
        playlist.stations.append({entry.title.value_or(*entry.link), *entry.link});
    }
    return playlist;
}
