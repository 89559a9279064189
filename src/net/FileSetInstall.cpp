/*
 * Replaces a set of files all or nothing in three passes: read every old content, stage every new
 * one, then commit them in order. A failed commit restores the committed files in reverse order.
 */
#include "FileSetInstall.h"

#include "ListFile.h"
#include "WholeFile.h"

#include <QFile>

#include <memory>
#include <optional>

namespace {

// What a file held before the install: its bytes, or nothing when it did not exist.
using Backup = std::optional<QByteArray>;

bool restore(const QString &path, const Backup &previous)
{
    // An absent backup means the file did not exist, so it is removed again.
    return previous ? WriteFileAtomically(path, *previous) : QFile::remove(path);
}

} // namespace

InstallResult InstallFilesTogether(const std::vector<FileContent> &files)
{
    std::vector<Backup> previous;
    for (const FileContent &file : files) {
        Backup backup = ReadWholeFile(file.path, MaxListFileBytes);
        // No backup from an existing file means it could not be read (or exceeds
        // MaxListFileBytes), so it could not be restored.
        if (!backup && FileExists(file.path))
            return InstallResult::NothingChanged;
        previous.push_back(std::move(backup));
    }

    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const FileContent &file : files) {
        staged.push_back(std::make_unique<StagedFile>(file.path));
        if (!staged.back()->stage(file.bytes))
            return InstallResult::NothingChanged;
    }

    for (size_t i = 0; i < staged.size(); ++i) {
        if (staged[i]->commit())
            continue;
        bool restored = true;
        // j runs from i-1 down to 0; a failure at i=2 restores file 1, then file 0.
        for (size_t j = i; j-- > 0;)
            restored = restore(files[j].path, previous[j]) && restored;
        return restored ? InstallResult::NothingChanged : InstallResult::Incomplete;
    }
    return InstallResult::Installed;
}
