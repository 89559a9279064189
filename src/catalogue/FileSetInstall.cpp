#include "FileSetInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray journalName(const QDir &folder, const QString &path)
{
    return QFile::encodeName(folder.relativeFilePath(path)).toPercentEncoding();
}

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
        // A copy put back is the file again, with the file's own mode, not a temporary file's.
        struct stat status {};
        if (::fstat(original.handle(), &status) != 0 || ::fchmod(copy.handle(), status.st_mode & 07777) != 0)
            return false;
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
        return journalName(folder, m_path) + '\t' + (m_copy ? journalName(folder, *m_copy) : QByteArray()) + '\n';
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

// A journal that only names the files: each is whole as it is (all old, or all new), and
// only what an install leaves beside them is to go.
QByteArray namingJournal(const QDir &folder, const QStringList &paths)
{
    QByteArray journal;
    for (const QString &path : paths)
        journal += journalName(folder, path) + '\n';
    return journal;
}

void removeJournal(const QString &journalPath)
{
    QFile::remove(journalPath);
    SyncDirectoryOf(journalPath);
}

// What an install leaves beside a file of the folder while it runs: the new content staged
// under the file's name and six characters (as QSaveFile names it), the old one copied aside
// under the same with ".old".
void removeLeftoversOf(const QDir &folder, const QString &fileName)
{
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z0-9]{6}(\\.old)?")));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

// The files are whole again, all new or all old. The journal is cut down to their names
// before the copies go, so that a player killed meanwhile neither puts back some of the old
// contents nor leaves copies that no journal names.
void settle(const QString &journalPath, const QByteArray &naming, std::vector<Backup> &previous)
{
    if (!WriteFileAtomically(journalPath, naming))
        removeJournal(journalPath);
    previous.clear();
    removeJournal(journalPath);
}

} // namespace

InstallResult InstallFilesTogether(const std::vector<FileContent> &files)
{
    if (files.empty())
        return InstallResult::Installed;
    // Named before anything is written beside them: a player killed while it stages the new
    // contents leaves nothing that the next start does not find.
    const QString journalPath = journalPathBeside(files.front().path);
    QStringList paths;
    for (const FileContent &file : files)
        paths.append(file.path);
    if (!WriteFileAtomically(journalPath, namingJournal(QFileInfo(journalPath).absoluteDir(), paths)))
        return InstallResult::NothingChanged;
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const FileContent &file : files) {
        staged.push_back(std::make_unique<StagedFile>(file.path));
        if (!staged.back()->stage(file.bytes)) {
            staged.clear();
            removeJournal(journalPath);
            return InstallResult::NothingChanged;
        }
    }
    return InstallFilesTogether(staged);
}

InstallResult InstallFilesTogether(const std::vector<std::unique_ptr<StagedFile>> &staged)
{
    if (staged.empty())
        return InstallResult::Installed;
    const QString journalPath = journalPathBeside(staged.front()->path());
    const QDir journalFolder = QFileInfo(journalPath).absoluteDir();
    QStringList paths;
    for (const std::unique_ptr<StagedFile> &file : staged)
        paths.append(file->path());
    const QByteArray naming = namingJournal(journalFolder, paths);
    std::vector<Backup> previous;
    previous.reserve(staged.size());
    QByteArray journal;
    for (const std::unique_ptr<StagedFile> &file : staged) {
        previous.emplace_back(file->path());
        if (!previous.back().take()) {
            settle(journalPath, naming, previous);
            return InstallResult::NothingChanged;
        }
        journal += previous.back().journalLine(journalFolder);
    }
    if (!WriteFileAtomically(journalPath, journal)) {
        settle(journalPath, naming, previous);
        return InstallResult::NothingChanged;
    }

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
        settle(journalPath, naming, previous);
        return InstallResult::NothingChanged;
    }
    settle(journalPath, naming, previous);
    return InstallResult::Installed;
}

bool RecoverInterruptedInstall(const QString &directory)
{
    const QString journalPath = QDir(directory).absoluteFilePath(InstallJournalName);
    const QDir folder = QFileInfo(journalPath).absoluteDir();
    // A journal being written when the player was killed.
    removeLeftoversOf(folder, InstallJournalName);
    const std::optional<QByteArray> journal = ReadWholeFile(journalPath, MaxJournalBytes);
    if (!journal)
        return true;
    const auto inFolder = [&folder](const QString &path) {
        return QFileInfo(path).absolutePath() == folder.absolutePath();
    };
    bool restored = true;
    QStringList named;
    for (const QByteArray &line : journal->split('\n')) {
        // A line without a tab only names its file.
        const qsizetype tab = line.indexOf('\t');
        const QByteArray nameField = tab < 0 ? line : line.first(tab);
        if (nameField.isEmpty())
            continue;
        const QString path = folder.absoluteFilePath(QFile::decodeName(QByteArray::fromPercentEncoding(nameField)));
        if (!inFolder(path))
            continue;
        named.append(QFileInfo(path).fileName());
        if (tab < 0)
            continue;
        const QByteArray copyName = line.sliced(tab + 1);
        const QString copy =
            copyName.isEmpty() ? QString() : folder.absoluteFilePath(QFile::decodeName(QByteArray::fromPercentEncoding(copyName)));
        if (!copy.isEmpty() && !inFolder(copy))
            continue;
        // A file without a copy did not exist before; a copy that is gone was put back already.
        if (copy.isEmpty())
            restored = (!QFile::exists(path) || QFile::remove(path)) && restored;
        else if (QFile::exists(copy))
            restored = std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0 && restored;
    }
    SyncDirectoryOf(journalPath);
    // The copies not put back stay for the next try, with the journal that names them.
    if (!restored)
        return false;
    for (const QString &name : named)
        removeLeftoversOf(folder, name);
    removeJournal(journalPath);
    return true;
}
