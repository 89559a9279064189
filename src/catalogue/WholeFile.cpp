#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notRegular()
{
    return QCoreApplication::translate("WholeFile", "it is not a regular file");
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString OpenRegularFile(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return systemError();
    if (!S_ISREG(info.st_mode))
        return notRegular();
    // Something else may take the file's place between the look and the opening: opened
    // without waiting (a FIFO without a writer opens at once then), it is looked at again.
    int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Only a lease makes a regular file refuse to open without waiting: its holder (a file
    // server, a package upgrade) is asked to let go, and the kernel bounds that wait.
    if (handle < 0 && errno == EWOULDBLOCK)
        handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return systemError();
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return notRegular();
    }
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return file.errorString();
    }
    return {};
}

std::optional<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes)
{
    QFile file;
    if (!OpenRegularFile(file, path).isEmpty() || file.size() > maxBytes)
        return std::nullopt;
    QByteArray content(qsizetype(file.size()), Qt::Uninitialized);
    const qint64 filled = file.read(content.data(), content.size());
    if (filled < 0)
        return std::nullopt;
    content.truncate(qsizetype(filled));
    // Read on to the end: a file may have grown since its size was taken, and some files
    // (those of the system) do not know their size at all.
    char more[4096];
    for (qint64 n; (n = file.read(more, sizeof more)) != 0;) {
        if (n < 0 || content.size() + n > maxBytes)
            return std::nullopt;
        content.append(more, qsizetype(n));
    }
    return content;
}

bool FileExists(const QString &path)
{
    return QFileInfo(path).exists();
}

StagedFile::StagedFile(const QString &path)
    : m_file(path)
{
}

bool StagedFile::stage(const QByteArray &content)
{
    return begin() && append(content) && finish();
}

bool StagedFile::begin()
{
    m_written = 0;
    return m_file.open(QIODevice::WriteOnly) || giveUp();
}

bool StagedFile::append(QByteArrayView piece)
{
    if (m_file.write(piece.data(), piece.size()) != piece.size())
        return giveUp();
    m_written += piece.size();
    return true;
}

bool StagedFile::finish()
{
    // QSaveFile::commit() neither notices a flush that the system cut short (a full disk
    // takes part of a block, then fails) nor a failed sync: flush here, check what reached
    // the file and sync it before it may be renamed over anything.
    if (!m_file.flush() || m_file.size() != m_written || ::fsync(m_file.handle()) != 0)
        return giveUp();
    return true;
}

bool StagedFile::giveUp()
{
    m_file.cancelWriting();
    return false;
}

bool StagedFile::commit()
{
    // A rename that has happened cannot be taken back by a failed sync of the directory: the
    // file holds its new content either way, so only the rename decides.
    if (!m_file.commit())
        return false;
    SyncDirectoryOf(m_file.fileName());
    return true;
}

bool WriteFileAtomically(const QString &path, const QByteArray &content)
{
    StagedFile file(path);
    return file.stage(content) && file.commit();
}

void SyncDirectoryOf(const QString &path)
{
    const int directory =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return;
    ::fsync(directory);
    ::close(directory);
}
