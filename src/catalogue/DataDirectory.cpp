#include "DataDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

bool canWriteIn(const QString &directory)
{
    // Permission bits do not tell about read-only mounts; creating a file does.
    QTemporaryFile probe(directory + QStringLiteral("/.quillo-write-test-XXXXXX"));
    return probe.open();
}

void copyMissingFiles(const QString &from, const QString &to)
{
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files)) {
        if (!QFile::exists(to + u'/' + name))
            QFile::copy(source.filePath(name), to + u'/' + name);
    }
}

} // namespace

QString DataDirectory()
{
    const QString executableDirectory = QCoreApplication::applicationDirPath();
    return ChooseDataDirectory(
        executableDirectory, QDir::cleanPath(executableDirectory + QStringLiteral("/../share/quillo-vela")),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillo-vela"));
}

QString ChooseDataDirectory(const QString &executableDirectory, const QString &shareDirectory,
                            const QString &userDirectory)
{
    if (canWriteIn(executableDirectory))
        return executableDirectory;
    QDir().mkpath(userDirectory);
    copyMissingFiles(shareDirectory, userDirectory);
    return userDirectory;
}

QString SettingsFilePath(const QString &dataDirectory)
{
    const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return dataDirectory + u'/' + baseName + QStringLiteral(".ini");
}

QString DataFilePath(const QString &dataDirectory, const QString &name)
{
    const QString exact = dataDirectory + u'/' + name;
    if (QFile::exists(exact))
        return exact;
    const QDir directory(dataDirectory);
    for (const QString &entry : directory.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return directory.filePath(entry);
    }
    return exact;
}
