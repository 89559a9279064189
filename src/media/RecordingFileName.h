#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Names of the files a recording writes, from texts a station sends: made safe for the file
// system (no '/', no control characters, no leading dot or colon, at most MaxBytes bytes in
// UTF-8, never empty) and never one that is taken. Qt takes a path that begins with a colon
// for one of its resources, never for a file: a band named ":wumpscut:" must not lead there.

inline constexpr qsizetype MaxFileNameBytes = 200;

// "BASE.EXTENSION" made safe, or "BASE" when the extension is empty; the base is shortened
// so that the whole name fits, with the suffix (such as " (2)") kept after it.
QString SafeFileName(const QString &base, const QString &extension, const QString &suffix = {});

// The path of the file of that name right inside the folder; nothing when the folder is not
// an absolute path of the file system or the name would lead elsewhere ("", ".", "..", a '/'
// in it, a leading colon).
std::optional<QString> FileInFolder(const QString &folder, const QString &name);

// The path in the folder of the first safe name of "BASE.EXTENSION", "BASE (2).EXTENSION",
// "BASE (3).EXTENSION"... that no file has; nothing when the folder is not an absolute path
// of the file system.
std::optional<QString> FreeFilePath(const QString &folder, const QString &base, const QString &extension);

// The file name extension for a stream's content type ("audio/mpeg" gives "mp3"); "bin"
// when the type is unknown.
QString ExtensionForContentType(const QByteArray &contentType);
