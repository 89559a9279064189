#include "LastStation.h"

#include "PlayableLink.h"
#include "StationName.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>

namespace {

QString pathIn(const QString &dataDirectory)
{
    return QDir(dataDirectory).filePath(QLatin1String(LastStationFile));
}

} // namespace

// One line: the name, the link, the referrer and the user agent, each percent-encoded, with a
// tab between them, as the favourites' requests are kept. A station whose line the reader would
// refuse is not kept, and neither is the one before it: the next start would play that one, and
// it did not play last.
bool WriteLastStation(const QString &dataDirectory, const Station &station)
{
    const QByteArrayList fields = {station.name.toPercentEncoding(), station.link.toPercentEncoding(),
                                   station.request.referrer.toPercentEncoding(),
                                   station.request.userAgent.toPercentEncoding()};
    const QByteArray line = fields.join('\t') + '\n';
    if (line.size() > MaxLastStationBytes) {
        QFile::remove(pathIn(dataDirectory));
        return false;
    }
    return WriteFileAtomically(pathIn(dataDirectory), line);
}

// A damaged file gives no station: the player then starts as it would without one.
std::optional<Station> ReadLastStation(const QString &dataDirectory)
{
    const std::optional<QByteArray> text = ReadWholeFile(pathIn(dataDirectory), MaxLastStationBytes);
    if (!text)
        return std::nullopt;
    // Empty fields at the end are fields all the same: only the line's end goes.
    const QByteArrayList fields = (text->endsWith('\n') ? text->chopped(1) : *text).split('\t');
    if (fields.size() != 4)
        return std::nullopt;
    const QByteArray link = QByteArray::fromPercentEncoding(fields[1]);
    const StreamRequest request{QByteArray::fromPercentEncoding(fields[2]), QByteArray::fromPercentEncoding(fields[3])};
    // A line break in a request header would add headers of its own to the stream's request.
    if (link.isEmpty() || HoldsControlCharacters(link) || HoldsControlCharacters(request.referrer)
        || HoldsControlCharacters(request.userAgent))
        return std::nullopt;
    return Station{CleanStationName(QByteArray::fromPercentEncoding(fields[0]), link), link, request};
}
