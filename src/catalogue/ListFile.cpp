#include "ListFile.h"

#include "WholeFile.h"

std::optional<LineList> ReadListFile(const QString &path)
{
    std::optional<QByteArray> text = ReadWholeFile(path, MaxListFileBytes);
    if (!text)
        return std::nullopt;
    return LineList::parse(*text);
}

bool WriteListFile(const QString &path, const LineList &lines)
{
    return WriteFileAtomically(path, lines.serialize());
}
