/*
 * Reads PLS by gathering FileN and TitleN lines into a map keyed by N, then turning the map into
 * stations in ascending N. Stations are built only after every line is read, because a title may
 * come before or after its link. Each problem is recorded with its line number, and the list is
 * sorted by line at the end. PlsText writes the same keys back, numbered from 1.
 */
#include "PlsPlaylist.h"

#include "InputLines.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QCoreApplication>

namespace {

// The first link and first title of an entry are kept. titleLine lets a title without a link be
// reported on its own line.
struct Entry {
    std::optional<QByteArray> link;
    std::optional<QByteArray> title;
    int titleLine = 0;
};

// The N of "FileN" or "TitleN", when key is one of those with a positive whole number.
std::optional<int> entryNumber(QByteArrayView key, QByteArrayView prefix)
{
    // The key must be longer than the prefix, and the rest must be a whole number of at least 1.
    // "file2" gives 2, while "File", "File0" and "FileX" give nothing.
    if (key.size() <= prefix.size() || key.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    bool ok = false;
    const int number = key.sliced(prefix.size()).toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

bool isPassedOver(QByteArrayView trimmed)
{
    // Section headers of any name are passed over, not only "[playlist]".
    return trimmed.isEmpty() || trimmed.startsWith('[') || trimmed.startsWith(';') || trimmed.startsWith('#');
}

} // namespace

PlaylistContent ReadPls(QByteArrayView text, qsizetype maxEntries)
{
    PlaylistContent playlist;
    std::map<int, Entry> entries;
    InputLineReader lines(text);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        const int lineNumber = lines.lineNumber();
        if (isPassedOver(line->trimmed()))
            continue;
        const qsizetype equals = line->indexOf('=');
        if (equals < 0) {
            playlist.unread.append({lineNumber, QCoreApplication::translate("PlsPlaylist", "expected KEY=VALUE")});
            continue;
        }
        const QByteArrayView key = line->first(equals).trimmed();
        const QByteArrayView value = line->sliced(equals + 1);
        // Any other key, such as "Length1" or "NumberOfEntries", is dropped without being
        // reported.
        if (const std::optional<int> number = entryNumber(key, "File")) {
            // operator[] creates the entry. A title alone still makes one, and it is reported
            // after the loop.
            Entry &entry = entries[*number];
            if (entry.link)
                playlist.unread.append({lineNumber, QCoreApplication::translate("PlsPlaylist", "a second link for entry %1").arg(*number)});
            else if (value.trimmed().isEmpty())
                playlist.unread.append({lineNumber, QCoreApplication::translate("PlsPlaylist", "entry %1 has an empty link").arg(*number)});
            else
                entry.link = value.toByteArray();
        } else if (const std::optional<int> number = entryNumber(key, "Title")) {
            Entry &entry = entries[*number];
            if (entry.title) {
                playlist.unread.append({lineNumber, QCoreApplication::translate("PlsPlaylist", "a second title for entry %1").arg(*number)});
            } else {
                entry.title = value.toByteArray();
                entry.titleLine = lineNumber;
            }
        }
        // The bound counts distinct numbers, title-only ones included. The loop stops at
        // maxEntries + 1.
        if (qsizetype(entries.size()) > maxEntries)
            break;
    }

    // std::map goes through the numbers in ascending order, and gaps are skipped: File1 and File5
    // make two stations.
    for (const auto &[number, entry] : entries) {
        if (entry.link)
            playlist.stations.append({entry.title.value_or(*entry.link), *entry.link});
        else if (entry.title)
            playlist.unread.append(
                {entry.titleLine, QCoreApplication::translate("PlsPlaylist", "entry %1 has a title but no File%1 link").arg(number)});
    }
    // Sorting puts the loop's reports and the missing-link reports into line order. Being stable,
    // it keeps two reports of one line in the order they were made.
    std::stable_sort(playlist.unread.begin(), playlist.unread.end(),
                     [](const InputError &a, const InputError &b) { return a.line < b.line; });
    return playlist;
}

QByteArray PlsText(const QList<PlaylistStation> &stations)
{
    QByteArray text("[playlist]\n");
    for (qsizetype i = 0; i < stations.size(); ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        // Link and name are written as they are, with no escaping.
        text += "File" + number + '=' + stations[i].link + '\n';
        text += "Title" + number + '=' + stations[i].name + '\n';
        text += "Length" + number + "=-1\n";
    }
    text += "NumberOfEntries=" + QByteArray::number(stations.size()) + "\nVersion=2\n";
    return text;
}
