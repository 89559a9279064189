#pragma once

#include <QByteArrayView>
#include <QByteArray>
#include <QString>

#include <optional>

// Station names are bytes from catalogues written on many systems. They are shown as UTF-8
// when they are valid UTF-8 and as Windows-1252 otherwise, where the five bytes Windows-1252
// leaves unassigned show as U+FFFD (the replacement character); the bytes themselves are never
// changed, so whatever is written back is what was read.
QString DisplayText(QByteArrayView bytes);

// The Windows-1252 bytes of a text, or nothing when a character has no place there (U+FFFD
// has none: it stands for any of the five unassigned bytes).
std::optional<QByteArray> EncodeWindows1252(const QString &text);
