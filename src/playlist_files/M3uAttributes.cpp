/*
 * Reads and writes name=value attributes on M3U header and info lines, and reads the hour counts
 * some of them hold. M3uAttribute tracks quotes while scanning, so names inside values are not
 * matched; the writers refuse values that a reader could not get back whole.
 */
#include "M3uAttributes.h"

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
    // The bound leaves room for the '=' after a name, so line[i + name.size()] is always inside
    // the line.
    for (qsizetype i = 0; i + name.size() < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
            continue;
        }
        // The station's name follows the first comma outside the values.
        if (!quoted && line[i] == ',')
            break;
        // A name must start the line or follow a blank, ':' or ',' and be followed at once by '=';
        // "xtvg-id=" does not match "tvg-id".
        if (quoted || (i > 0 && !isNameBoundary(line[i - 1])) || line[i + name.size()] != '='
            || line.sliced(i, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView rest = line.sliced(i + name.size() + 1);
        if (rest.startsWith('"')) {
            // A value whose quote is never closed is not read: where it ends is anyone's guess.
            const qsizetype end = rest.indexOf('"', 1);
            if (end < 0)
                return std::nullopt;
            return rest.sliced(1, end - 1).toByteArray();
        }
        qsizetype end = 0;
        // An unquoted value stops at a blank, tab or comma, so tvg-id=abc,Name gives "abc".
        while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != ',')
            ++end;
        return rest.first(end).toByteArray();
    }
    return std::nullopt;
}

bool FitsM3uAttribute(QByteArrayView value)
{
    return !value.contains('"') && !value.contains('\n') && !value.contains('\r');
}

QByteArray M3uAttributeText(QByteArrayView name, const QByteArray &value)
{
    if (value.isEmpty() || !FitsM3uAttribute(value))
        return {};
    return ' ' + name.toByteArray() + "=\"" + value + '"';
}

double M3uHours(const std::optional<QByteArray> &text)
{
    if (!text)
        return 0;
    bool ok = false;
    const double hours = text->trimmed().toDouble(&ok);
    return ok && IsM3uHours(hours) ? hours : 0;
}

bool IsM3uHours(double hours)
{
    // Up to 24 hours either way is taken; NaN and the infinities are not.
    return std::isfinite(hours) && std::abs(hours) <= 24;
}
