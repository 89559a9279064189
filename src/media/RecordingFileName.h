#pragma once

#include <QByteArray>
#include <QString>

// Names of the files a recording writes, from texts a station sends: made safe for the file
// system (no '/', no control characters, no leading dot, at most MaxBytes bytes in UTF-8,
// never empty) and never one that is taken.

inline constexpr qsizetype MaxFileNameBytes = 200;

// "BASE.EXTENSION" made safe, or "BASE" when the extension is empty; the base is shortened
// so that the whole name fits, with the suffix (such as " (2)") kept after it.
QString SafeFileName(const QString &base, const QString &extension, const QString &suffix = {});

// The path in the folder of the first safe name of "BASE.EXTENSION", "BASE (2).EXTENSION",
// "BASE (3).EXTENSION"... that no file has.
QString FreeFilePath(const QString &folder, const QString &base, const QString &extension);

// The file name extension for a stream's content type ("audio/mpeg" gives "mp3"); "bin"
// when the type is unknown.
QString ExtensionForContentType(const QByteArray &contentType);
