#include "DataDirectory.h"

#include "CatalogueFiles.h"
#include "LineList.h"
#include "ListFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>

namespace {

bool canWriteIn(const QString &directory)
{
    // Permission bits do not tell about read-only mounts; creating a file does.
    QTemporaryFile probe(directory + QStringLiteral("/.quillo-write-test-XXXXXX"));
    return probe.open();
}

// Only a folder that already holds a catalogue is a portable one: run by root, an installed
// player could write into /usr/bin, and must not.
bool holdsCatalogue(const QString &directory)
{
    const QStringList entries = QDir(directory).entryList(QDir::Files);
    return std::any_of(CatalogueFileNames.begin(), CatalogueFileNames.end(), [&entries](const CategoryFiles &files) {
        return entries.contains(QLatin1String(files.names), Qt::CaseInsensitive)
            || entries.contains(QLatin1String(files.links), Qt::CaseInsensitive);
    });
}

bool copyFile(const QString &from, const QString &to)
{
    const std::optional<QByteArray> content = ReadWholeFile(from, LineList::MaxBytes);
    return content && WriteFileAtomically(to, *content);
}

// The files that come from the catalogue, the version file last: while it still names the
// old catalogue, an interrupted copy is taken up again.
QStringList catalogueFiles()
{
    QStringList names;
    for (Category category : {TvCategory, RadioCategory, CamsCategory}) {
        names << QLatin1String(CatalogueFileNames[category].names) << QLatin1String(CatalogueFileNames[category].links);
    }
    return names << QLatin1String(CatalogueVersionFile);
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or relative: relative paths
// there are invalid and to be ignored, which Qt 6.4 does not do.
QString userDataHome()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::isAbsolutePath(location) ? location : QDir::homePath() + QStringLiteral("/.local/share");
}

} // namespace

QString DataDirectory()
{
    const QString executableDirectory = QCoreApplication::applicationDirPath();
    return ChooseDataDirectory(executableDirectory,
                               QDir::cleanPath(executableDirectory + QStringLiteral("/../share/quillo-vela")),
                               userDataHome() + QStringLiteral("/quillo-vela"));
}

QString ChooseDataDirectory(const QString &executableDirectory, const QString &shareDirectory,
                            const QString &userDirectory)
{
    if (holdsCatalogue(executableDirectory) && canWriteIn(executableDirectory))
        return executableDirectory;
    QDir().mkpath(userDirectory);
    FillFromBundledCatalogue(shareDirectory, userDirectory);
    return userDirectory;
}

void FillFromBundledCatalogue(const QString &shareDirectory, const QString &userDirectory)
{
    const QString bundledVersionFile = shareDirectory + u'/' + QLatin1String(CatalogueVersionFile);
    const std::optional<QByteArray> bundled = ReadWholeFile(bundledVersionFile, MaxVersionBytes);
    if (!bundled)
        return;
    const QString seededFile = DataFilePath(userDirectory, QLatin1String(SeededVersionFile));
    const std::optional<QByteArray> seeded = ReadWholeFile(seededFile, MaxVersionBytes);
    const std::optional<QByteArray> installed =
        ReadWholeFile(DataFilePath(userDirectory, QLatin1String(CatalogueVersionFile)), MaxVersionBytes);

    // Any version other than the bundled one the directory was seeded with (or the new
    // bundled one, when a copy stopped before its mark) is an update the user installed.
    const bool followsBundle = seeded ? (installed == seeded || installed == bundled) : (!installed || installed == bundled);
    if (!followsBundle)
        return;
    const bool bundleChanged = seeded != bundled;
    for (const QString &name : catalogueFiles()) {
        const QString target = DataFilePath(userDirectory, name);
        if ((bundleChanged || !QFile::exists(target)) && !copyFile(shareDirectory + u'/' + name, target))
            return;
    }
    if (!seeded) {
        const CategoryFiles &favourites = CatalogueFileNames[FavouritesCategory];
        for (const char *name : {favourites.names, favourites.links}) {
            const QString target = DataFilePath(userDirectory, QLatin1String(name));
            if (!QFile::exists(target) && !copyFile(shareDirectory + u'/' + QLatin1String(name), target))
                return;
        }
    }
    // A package upgrade may have replaced the bundle while it was copied: the files copied
    // may then be part old, part new, and only the next start, copying again, makes them one.
    if (bundleChanged && ReadWholeFile(bundledVersionFile, MaxVersionBytes) == bundled)
        WriteFileAtomically(seededFile, *bundled);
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
