#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct FileContent {
    QString path;
    QByteArray bytes;
};

// Replaces several files as one: every new content is first written beside its file, and
// only when all of them have been written are they renamed over the old files, in the
// given order. Should a rename fail, the files replaced before it get their old content
// back (or are removed again if they did not exist). True when every file was replaced.
bool InstallFilesTogether(const std::vector<FileContent> &files);
