#pragma once

#include <QByteArray>
#include <QString>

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

// Replaces several files as one. The old content of every file is read first: a file that
// exists but cannot be read could not be given back, so then nothing is replaced. Every new
// content is then written beside its file and checked on the disk, and only when all of
// them are there are they renamed over the old files, in the given order. Should a rename
// fail, the files replaced before it get their old content back (or are removed again if
// they did not exist), and the files after it are never touched.
InstallResult InstallFilesTogether(const std::vector<FileContent> &files);
