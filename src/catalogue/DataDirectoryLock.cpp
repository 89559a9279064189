#include "DataDirectoryLock.h"

#include <QCoreApplication>

namespace {

const QString LockFileName = QStringLiteral(".quillo-vela.lock");

} // namespace

DataDirectoryLock::DataDirectoryLock(const QString &dataDirectory)
    : m_lock(dataDirectory + u'/' + LockFileName)
    , m_held(m_lock.tryLock(0))
{
}

QString DataDirectoryLock::refusal() const
{
    switch (m_lock.error()) {
    case QLockFile::NoError:
        return {};
    case QLockFile::LockFailedError:
        return anotherPlayer();
    case QLockFile::PermissionError:
        return QCoreApplication::translate("DataDirectoryLock", "This folder cannot be written");
    case QLockFile::UnknownError:
        break;
    }
    // The lock file was made but could not be written out, or could not be made for want of
    // room: what a full disk does to it.
    return QCoreApplication::translate("DataDirectoryLock", "The disk is full");
}

QString DataDirectoryLock::anotherPlayer()
{
    return QCoreApplication::translate("DataDirectoryLock", "Another player uses this folder");
}
