#pragma once

#include "WholeFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct FileContent {
    QString path;
    QByteArray bytes;
};

enum class InstallResult {
    Installed,       // every file holds its new content
    NothingChanged,  // every file is as it was
    Incomplete,      // a file could not be given its old content back after a failure
};

// Replaces several files as one. Every new content is written beside its file and checked on
// the disk, and only when all of them are there are they installed: see below.
InstallResult InstallFilesTogether(const std::vector<FileContent> &files);

// Installs contents already staged beside their files, in the given order. The old content
// of every file is first copied aside on the disk (never into memory: the files may be large),
// with the file's mode: a file that exists but cannot be copied could not be given back, so
// then nothing is replaced. Should a rename fail, the files replaced before it get their old
// content back (or are removed again if they did not exist), and the files after it are never
// touched. While the files are renamed, a journal beside the first of them
// (InstallJournalName) names each file and its copy; before and after, while anything else
// lies beside them, it names the files alone. A program killed half-way leaves it for
// RecoverInterruptedInstall.
InstallResult InstallFilesTogether(const std::vector<std::unique_ptr<StagedFile>> &staged);

inline const QString InstallJournalName = QStringLiteral("install.journal");

// Gives every file that an install killed half-way had begun to replace in the directory its
// old content back, as its journal names them, so that the files are again all old, and
// removes what the install left beside the files it names (staged contents, copies, a journal
// being written); false when a file could not be restored (the journal and the copies then
// stay for the next try). Only files of that directory are touched. Without a journal only a
// journal being written is removed.
bool RecoverInterruptedInstall(const QString &directory);
