#include "FileSetInstall.h"

#include "ListFile.h"

#include <QFile>
#include <QSaveFile>

#include <memory>
#include <optional>

namespace {

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void restore(const QString &path, const std::optional<QByteArray> &previous)
{
    if (previous)
        WriteFileAtomically(path, *previous);
    else
        QFile::remove(path);
}

} // namespace

bool InstallFilesTogether(const std::vector<FileContent> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> staged;
    for (const FileContent &file : files) {
        auto saveFile = std::make_unique<QSaveFile>(file.path);
        if (!saveFile->open(QIODevice::WriteOnly) || saveFile->write(file.bytes) != file.bytes.size())
            return false;
        staged.push_back(std::move(saveFile));
    }

    std::vector<std::optional<QByteArray>> previous;
    for (const FileContent &file : files)
        previous.push_back(readWholeFile(file.path));

    for (size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i]->commit()) {
            for (size_t j = 0; j < i; ++j)
                restore(files[j].path, previous[j]);
            return false;
        }
    }
    return true;
}
