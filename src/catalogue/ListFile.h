#pragma once

#include "LineList.h"
#include "WholeFile.h"

#include <QString>

#include <climits>
#include <optional>

// The largest list file read or accepted from a catalogue server. Far above any real
// catalogue, it keeps a damaged or hostile file from taking the memory: its lines, even
// all of them empty, stay countable in an int, as a list model counts its rows.
constexpr qint64 MaxListFileBytes = qint64(256) * 1024 * 1024;
static_assert(MaxListFileBytes < INT_MAX && MaxListFileBytes <= LineList::MaxBytes);

// The most lines a list file may hold, far beyond any catalogue. Each line takes eight bytes
// of index: a file of nothing but line breaks within the byte bound would otherwise ask for
// two GiB.
constexpr qsizetype MaxListFileLines = qsizetype(32) * 1024 * 1024;

// Reads a whole list file by the reading rule; nothing when it cannot be opened or read, is
// larger than MaxListFileBytes or holds more than MaxListFileLines lines.
std::optional<LineList> ReadListFile(const QString &path);

// Replaces the file with the list by the writing rule. The new content is written beside
// the file and renamed over it, so a failed write leaves the old file whole.
bool WriteListFile(const QString &path, const LineList &lines);
