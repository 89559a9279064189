#pragma once

#include "LineList.h"

#include <QString>

#include <optional>

// Reads a whole list file by the reading rule; nothing when it cannot be opened or read.
std::optional<LineList> ReadListFile(const QString &path);

// Replaces the file with the list by the writing rule. The new content is written beside
// the file and renamed over it, so a failed write leaves the old file whole.
bool WriteListFile(const QString &path, const LineList &lines);

// Writes bytes to a file atomically in the same way; false when anything failed.
bool WriteFileAtomically(const QString &path, const QByteArray &content);
