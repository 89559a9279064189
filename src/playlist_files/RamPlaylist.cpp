#include "RamPlaylist.h"

#include "InputLines.h"

#include <QUrl>

namespace {

bool isStreamLink(const QByteArray &line)
{
    const QByteArray lower = line.toLower();
    return lower.startsWith("rtsp://") || lower.startsWith("http://") || lower.startsWith("https://");
}

} // namespace

QList<QByteArray> decodeRamPlaylist(const QByteArray &text, qsizetype maxLinks)
{
    QList<QByteArray> links;
    QByteArray body = text;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // CR, LF and CR LF all end a line: files written on old Macs end theirs with CR alone.
    // The empty line that CR LF leaves between its two bytes is passed over as any other.
    body.replace('\r', '\n');
    InputLineReader lines(body);
    while (const std::optional<QByteArrayView> rawLine = lines.next()) {
        const QByteArray line = rawLine->trimmed().toByteArray();
        if (line == "--stop--")
            break;
        if (line.startsWith('#'))
            continue;
        if (isStreamLink(line))
            links.append(line);
        if (links.size() > maxLinks)
            break;
    }
    return links;
}

bool isDownloadableRamPlaylist(const QByteArray &link)
{
    const QUrl url = QUrl::fromEncoded(link);
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && url.path().endsWith(QLatin1String(".ram"), Qt::CaseInsensitive);
}
