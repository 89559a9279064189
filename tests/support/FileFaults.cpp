/*
 * Lowers file-system limits for tests through Linux calls. FileSizeLimit lowers the soft
 * RLIMIT_FSIZE and restores the saved limit when destroyed; WithoutRootPowers clears three
 * capabilities from the thread's effective set with capget and capset and puts the saved words
 * back when destroyed. MakeUnreadable and MakeIrreplaceable change modes and owners, which needs
 * those powers still in place.
 */
#include "FileFaults.h"

#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

struct Capabilities {
    // Version 3 takes two data words, capabilities 0 to 31 in the first and 32 to 63 in the
    // second; pid 0 names the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
};

Capabilities currentCapabilities()
{
    Capabilities capabilities;
    if (syscall(SYS_capget, &capabilities.header, capabilities.data) != 0)
        throw std::runtime_error("capget failed");
    return capabilities;
}

void setEffective(Capabilities capabilities, const unsigned effective[2])
{
    capabilities.data[0].effective = effective[0];
    capabilities.data[1].effective = effective[1];
    if (syscall(SYS_capset, &capabilities.header, capabilities.data) != 0)
        throw std::runtime_error("capset failed");
}

} // namespace

FileSizeLimit::FileSizeLimit(rlim_t maxBytes)
{
    getrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard limit stays, so the destructor may raise it back.
    const rlimit limited{maxBytes, m_saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
}

WithoutRootPowers::WithoutRootPowers()
{
    const Capabilities capabilities = currentCapabilities();
    m_savedEffective[0] = capabilities.data[0].effective;
    m_savedEffective[1] = capabilities.data[1].effective;
    const unsigned rootPowers = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    // All three capabilities are below 32, so only the first word changes; the permitted set is
    // untouched, which lets the destructor raise them again.
    const unsigned lowered[2] = {m_savedEffective[0] & ~rootPowers, m_savedEffective[1]};
    setEffective(capabilities, lowered);
}

WithoutRootPowers::~WithoutRootPowers()
{
    setEffective(currentCapabilities(), m_savedEffective);
}

void MakeUnreadable(const QString &path)
{
    ::chmod(QFile::encodeName(path).constData(), 0);
}

bool MakeIrreplaceable(const QString &path)
{
    constexpr uid_t Nobody = 65534;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
    // The directory gets mode 01777, writable by all and sticky; the chain stops at the first call
    // that fails.
    return ::chown(file.constData(), Nobody, Nobody) == 0 && ::chmod(file.constData(), 0666) == 0
        && ::chown(directory.constData(), Nobody, Nobody) == 0 && ::chmod(directory.constData(), 01777) == 0;
}
