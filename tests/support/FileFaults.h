#pragma once

#include <QString>

#include <sys/resource.h>

// Faults of the file system that tests bring about, also when they run as root.

// While it lives, no file of this process can grow beyond the given size, as on a disk that
// fills up: a write past it fails (EFBIG) instead of the signal ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
};

// Makes a file unreadable for the calling thread and the threads it starts, while the
// object lives: the file's permission bits are cleared, and the thread gives up the
// capabilities with which root reads any file anyway. Both come back at the end.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    QString m_path;
    unsigned m_savedEffective[2] = {};
};
