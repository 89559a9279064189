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

// While it lives, the calling thread, and the threads it starts, are bound by the
// permissions of files as any user is: root's powers to read, write and replace any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) are put aside, and come back at the end.
class WithoutRootPowers
{
public:
    WithoutRootPowers();
    ~WithoutRootPowers();
    WithoutRootPowers(const WithoutRootPowers &) = delete;
    WithoutRootPowers &operator=(const WithoutRootPowers &) = delete;

private:
    unsigned m_savedEffective[2] = {};
};

// A file nobody may read, while WithoutRootPowers holds. Call this and the next before
// WithoutRootPowers: they change what belongs to another user.
void MakeUnreadable(const QString &path);

// A file that may be written but not replaced, while WithoutRootPowers holds: it and its
// directory are given to another user and the directory made sticky, as /tmp is, so a
// new file can be created beside it but not renamed over it. False when this process may
// not give files away (it does not run as root).
bool MakeIrreplaceable(const QString &path);
