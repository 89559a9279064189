#include "FileSetInstall.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

// The old content of a file, copied beside it under a name of this process's own, until the
// install is over.
class Backup
{
public:
    explicit Backup(const QString &path)
        : m_path(path)
    {
    }
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;
    Backup(Backup &&other) noexcept
        : m_path(std::move(other.m_path))
        , m_copy(std::exchange(other.m_copy, std::nullopt))
    {
    }
    ~Backup()
    {
        if (m_copy)
            QFile::remove(*m_copy);
    }

    // False when the file exists but its content could not be copied.
    bool take()
    {
        QFile original(m_path);
        if (!original.exists())
            return true;
        if (!original.open(QIODevice::ReadOnly))
            return false;
        const QFileInfo info(m_path);
        QTemporaryFile copy(info.absolutePath() + u'/' + info.fileName() + QStringLiteral(".XXXXXX.old"));
        copy.setAutoRemove(false);
        if (!copy.open())
            return false;
        m_copy = copy.fileName();
        char block[64 * 1024];
        for (qint64 n; (n = original.read(block, sizeof block)) != 0;) {
            if (n < 0 || copy.write(block, n) != n)
                return false;
        }
        return copy.flush() && ::fsync(copy.handle()) == 0;
    }

    bool restore()
    {
        if (!m_copy)
            return QFile::remove(m_path);
        // QFile::rename() never replaces a file; the rename of the system does, atomically.
        if (std::rename(QFile::encodeName(*m_copy).constData(), QFile::encodeName(m_path).constData()) != 0)
            return false;
        m_copy.reset();
        SyncDirectoryOf(m_path);
        return true;
    }

private:
    QString m_path;
    std::optional<QString> m_copy;
};

} // namespace

InstallResult InstallFilesTogether(const std::vector<FileContent> &files)
{
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const FileContent &file : files) {
        staged.push_back(std::make_unique<StagedFile>(file.path));
        if (!staged.back()->stage(file.bytes))
            return InstallResult::NothingChanged;
    }
    return InstallFilesTogether(staged);
}

InstallResult InstallFilesTogether(const std::vector<std::unique_ptr<StagedFile>> &staged)
{
    std::vector<Backup> previous;
    previous.reserve(staged.size());
    for (const std::unique_ptr<StagedFile> &file : staged) {
        previous.emplace_back(file->path());
        if (!previous.back().take())
            return InstallResult::NothingChanged;
    }

    for (size_t i = 0; i < staged.size(); ++i) {
        if (staged[i]->commit())
            continue;
        bool restored = true;
        for (size_t j = i; j-- > 0;)
            restored = previous[j].restore() && restored;
        return restored ? InstallResult::NothingChanged : InstallResult::Incomplete;
    }
    return InstallResult::Installed;
}
