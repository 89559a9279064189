#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// Every file below the folder, by its path from there, sorted.
inline QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
