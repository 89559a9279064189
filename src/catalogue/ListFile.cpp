#include "ListFile.h"

#include <QFile>
#include <QSaveFile>

std::optional<LineList> ReadListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LineList::MaxBytes)
        return std::nullopt;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return LineList::parse(text);
}

bool WriteListFile(const QString &path, const LineList &lines)
{
    return WriteFileAtomically(path, lines.serialize());
}

bool WriteFileAtomically(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    // QSaveFile::commit() does not notice a write that the system cut short (a full disk
    // writes part of a block, then fails): flush first and check what reached the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || file.size() != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
