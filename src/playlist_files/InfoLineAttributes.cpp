/*
 * Reads one attribute from the part of an "#EXTINF:" line between its colon and the first comma
 * outside a value, stepping name by name and jumping over each quoted value.
 */
#include "InfoLineAttributes.h"

#include <cctype>

namespace {

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

} // namespace

QByteArray InfoLineAttribute(QByteArrayView line, QByteArrayView name)
{
    const qsizetype colon = line.indexOf(':');
    // Without a colon the scan starts at the end, so nothing is found.
    qsizetype i = colon < 0 ? line.size() : colon + 1;
    while (i < line.size() && line[i] != ',') {
        if (!isNameCharacter(line[i])) {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < line.size() && isNameCharacter(line[i]))
            ++i;
        const QByteArrayView attribute = line.sliced(nameStart, i - nameStart);
        // Only name="value" counts; a name followed by anything else is passed over.
        if (i + 1 >= line.size() || line[i] != '=' || line[i + 1] != '"')
            continue;
        const qsizetype valueStart = i + 2;
        const qsizetype closing = line.indexOf('"', valueStart);
        // An unclosed quote ends the search empty, even if the wanted name comes later.
        if (closing < 0)
            return {};
        if (attribute.compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(valueStart, closing - valueStart).toByteArray().trimmed();
        i = closing + 1;
    }
    return {};
}
