#include "FileSetInstall.h"

#include <QDir>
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

    // The journal's line of this file, both names relative to the journal's folder (short, as
    // the journal must fit where the files themselves barely do): the file's, and its copy's or
    // none when the file did not exist.
    QByteArray journalLine(const QDir &folder) const
    {
        const auto name = [&folder](const QString &path) {
            return QFile::encodeName(folder.relativeFilePath(path)).toPercentEncoding();
        };
        return name(m_path) + '\t' + (m_copy ? name(*m_copy) : QByteArray()) + '\n';
    }

    // The copy stays on the disk for the journal's sake.
    void keep() { m_copy.reset(); }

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

// A journal names a handful of files: anything larger is no journal of ours.
constexpr qint64 MaxJournalBytes = 64 * 1024;

QString journalPathBeside(const QString &path)
{
    return QFileInfo(path).absolutePath() + u'/' + InstallJournalName;
}

void removeJournal(const QString &journalPath)
{
    QFile::remove(journalPath);
    SyncDirectoryOf(journalPath);
}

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
    if (staged.empty())
        return InstallResult::Installed;
    const QString journalPath = journalPathBeside(staged.front()->path());
    const QDir journalFolder = QFileInfo(journalPath).absoluteDir();
    std::vector<Backup> previous;
    previous.reserve(staged.size());
    QByteArray journal;
    for (const std::unique_ptr<StagedFile> &file : staged) {
        previous.emplace_back(file->path());
        if (!previous.back().take())
            return InstallResult::NothingChanged;
        journal += previous.back().journalLine(journalFolder);
    }
    if (!WriteFileAtomically(journalPath, journal))
        return InstallResult::NothingChanged;

    for (size_t i = 0; i < staged.size(); ++i) {
        if (staged[i]->commit())
            continue;
        bool restored = true;
        for (size_t j = i; j-- > 0;)
            restored = previous[j].restore() && restored;
        if (!restored) {
            for (Backup &backup : previous)
                backup.keep();
            return InstallResult::Incomplete;
        }
        removeJournal(journalPath);
        return InstallResult::NothingChanged;
    }
    removeJournal(journalPath);
    return InstallResult::Installed;
}

bool RecoverInterruptedInstall(const QString &directory)
{
    const QString journalPath = QDir(directory).absoluteFilePath(InstallJournalName);
    const std::optional<QByteArray> journal = ReadWholeFile(journalPath, MaxJournalBytes);
    if (!journal)
        return true;
    const QDir folder = QFileInfo(journalPath).absoluteDir();
    const auto inFolder = [&folder](const QString &path) {
        return QFileInfo(path).absolutePath() == folder.absolutePath();
    };
    bool restored = true;
    for (const QByteArray &line : journal->split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString path = folder.absoluteFilePath(QFile::decodeName(QByteArray::fromPercentEncoding(line.first(tab))));
        const QByteArray copyName = line.sliced(tab + 1);
        const QString copy =
            copyName.isEmpty() ? QString() : folder.absoluteFilePath(QFile::decodeName(QByteArray::fromPercentEncoding(copyName)));
        if (!inFolder(path) || (!copy.isEmpty() && !inFolder(copy)))
            continue;
        // A file without a copy did not exist before; a copy that is gone was put back already.
        if (copy.isEmpty())
            restored = (!QFile::exists(path) || QFile::remove(path)) && restored;
        else if (QFile::exists(copy))
            restored = std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0 && restored;
    }
    SyncDirectoryOf(journalPath);
    if (restored)
        removeJournal(journalPath);
    return restored;
}
