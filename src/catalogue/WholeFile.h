#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <optional>

// Reading and writing whole files. Every file the program writes goes through StagedFile,
// so what a full disk or a failing device does to a write is seen before an old file is
// replaced, and in one place.

// Opens a file of this computer for reading, but only a regular file: a FIFO, a device, a
// socket or a directory is refused before it is opened. Reading a FIFO without a writer waits
// for ever and a device may never end: whatever read it would hold a quit. Empty when the
// file is open; otherwise why it is not, in a few words.
QString OpenRegularFile(QFile &file, const QString &path);

// The whole content of a regular file, or nothing when it cannot be opened or read or holds
// more than maxBytes: a size read from outside is bounded before anything is allocated for it.
std::optional<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes);

// Whether a file is there, readable or not (a file that cannot be read is not missing).
bool FileExists(const QString &path);

// A new content for a file, written beside it and checked on the disk; commit() renames it
// over the file. Destroyed uncommitted, it leaves the old file as it was.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Writes the content beside the file and makes sure all of it is on the disk; false
    // when anything failed, and nothing is left behind then.
    bool stage(const QByteArray &content);
    // The same in pieces, for a content too large to hold at once (a downloaded guide):
    // begin(), append() each piece, then finish() makes sure all of it is on the disk. Any
    // of them false: nothing is left behind.
    bool begin();
    bool append(QByteArrayView piece);
    bool finish();
    // Replaces the file with the staged content and makes the rename itself durable; false
    // when the rename failed.
    bool commit();
    // The file that commit() replaces.
    QString path() const { return m_file.fileName(); }

private:
    bool giveUp();

    QSaveFile m_file;
    qint64 m_written = 0;
};

// Replaces a file with the content through a StagedFile; false when anything failed, and
// the old file is then whole.
bool WriteFileAtomically(const QString &path, const QByteArray &content);

// Makes the entries of the directory that holds path durable: a rename is a change of the
// directory, and a power cut before the directory reaches the disk can undo it.
void SyncDirectoryOf(const QString &path);
