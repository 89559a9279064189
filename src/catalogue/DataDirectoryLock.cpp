#include "DataDirectoryLock.h"

namespace {

const QString LockFileName = QStringLiteral(".quillo-vela.lock");

} // namespace

DataDirectoryLock::DataDirectoryLock(const QString &dataDirectory)
    : m_lock(dataDirectory + u'/' + LockFileName)
    , m_held(m_lock.tryLock(0))
{
}
