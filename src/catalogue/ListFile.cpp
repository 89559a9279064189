#include "ListFile.h"

#include "WholeFile.h"

std::optional<LineList> ReadListFile(const QString &path)
{
    std::optional<QByteArray> text = ReadWholeFile(path, MaxListFileBytes);
    if (!text)
        return std::nullopt;
    // A line takes at least one byte, so only a file this long can hold too many; a list of a
    // quarter of a million links is not scanned twice.
    if (text->size() > MaxListFileLines && LineList::countLines(*text) > MaxListFileLines)
        return std::nullopt;
    return LineList::parse(*text);
}

bool WriteListFile(const QString &path, const LineList &lines)
{
    return WriteFileAtomically(path, lines.serialize());
}
