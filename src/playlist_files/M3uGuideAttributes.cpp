#include "M3uGuideAttributes.h"

#include <cmath>

namespace {

bool isNameBoundary(char c)
{
    return c == ' ' || c == '\t' || c == ':' || c == ',';
}

} // namespace

std::optional<QByteArray> M3uAttribute(QByteArrayView line, QByteArrayView name)
{
    bool quoted = false;
    for (qsizetype i = 0; i + name.size() < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
            continue;
        }
        // The station's name follows the first comma outside the values.
        if (!quoted && line[i] == ',')
            break;
        if (quoted || (i > 0 && !isNameBoundary(line[i - 1])) || line[i + name.size()] != '='
            || line.sliced(i, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView rest = line.sliced(i + name.size() + 1);
        if (rest.startsWith('"')) {
            const qsizetype end = rest.indexOf('"', 1);
            return rest.sliced(1, (end < 0 ? rest.size() : end) - 1).toByteArray();
        }
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != ',')
            ++end;
        return rest.first(end).toByteArray();
    }
    return std::nullopt;
}

QList<QByteArray> M3uGuideLinks(QByteArrayView headerLine)
{
    QList<QByteArray> links;
    for (const QByteArrayView name : {QByteArrayView("url-tvg"), QByteArrayView("x-tvg-url")}) {
        const std::optional<QByteArray> list = M3uAttribute(headerLine, name);
        if (!list)
            continue;
        for (const QByteArray &part : list->split(',')) {
            const QByteArray link = part.trimmed();
            if (!link.isEmpty() && !links.contains(link))
                links.append(link);
        }
    }
    return links;
}

double M3uGuideShift(QByteArrayView infoLine)
{
    const std::optional<QByteArray> text = M3uAttribute(infoLine, "tvg-shift");
    if (!text)
        return 0;
    bool ok = false;
    const double hours = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(hours) && std::abs(hours) <= 24 ? hours : 0;
}
