/*
 * Keeps each list file in one folder beside a ".validators" file that holds its ETag and
 * Last-Modified lines. The list file's modification time stands for when it was last fetched or
 * confirmed: read reports that time, and store and confirm reset it. TvDirectory reads an entry,
 * then stores a new copy or confirms the old one.
 */
#include "TvListsCache.h"

#include "TvChannel.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char ValidatorsSuffix[] = ".validators";
constexpr qint64 MaxValidatorsBytes = 4096;

// For example, "ETag: abc" yields "abc". A line of another name keeps the earlier value, so a
// later line of the same name wins.
QByteArray validatorLine(const QByteArray &text, const QByteArray &line, const char *name)
{
    return line.startsWith(name) ? line.sliced(qstrlen(name)).trimmed() : text;
}

} // namespace

TvListsCache::TvListsCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString TvListsCache::path(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

std::optional<TvListsCache::Entry> TvListsCache::read(const QString &name) const
{
    // When the file cannot be read, there is no entry, and the file is fetched without validators.
    std::optional<QByteArray> content = ReadWholeFile(path(name), MaxTvFileBytes);
    if (!content)
        return std::nullopt;
    Entry entry;
    entry.content = std::move(*content);
    entry.fetched = QFileInfo(path(name)).lastModified();
    // A missing validators file leaves both validators empty, so the next fetch is unconditional.
    const QByteArray validators = ReadWholeFile(path(name) + QLatin1String(ValidatorsSuffix), MaxValidatorsBytes)
                                      .value_or(QByteArray());
    for (const QByteArray &line : validators.split('\n')) {
        entry.entityTag = validatorLine(entry.entityTag, line, "ETag:");
        entry.lastModified = validatorLine(entry.lastModified, line, "Last-Modified:");
    }
    return entry;
}

bool TvListsCache::store(const QString &name, const QByteArray &content, const QByteArray &entityTag,
                         const QByteArray &lastModified) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    QByteArray validators;
    if (!entityTag.isEmpty())
        validators += "ETag: " + entityTag + '\n';
    if (!lastModified.isEmpty())
        validators += "Last-Modified: " + lastModified + '\n';
    // The content goes first: a crash between the two writes leaves new content with the old
    // validators, which no longer match, so the next revalidation fetches the file again.
    return WriteFileAtomically(path(name), content)
        && WriteFileAtomically(path(name) + QLatin1String(ValidatorsSuffix), validators);
}

void TvListsCache::confirm(const QString &name) const
{
    QFile file(path(name));
    // The file is opened only to move its modification time to now, which makes the cached copy
    // fresh for another MaxAgeSeconds.
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

QString DirectoryCacheFolder(const QString &dataDirectory, bool portable)
{
    // A portable setup keeps the cache beside its data; otherwise the cache goes in a subfolder of
    // the platform's generic cache location.
    if (portable)
        return QDir(dataDirectory).filePath(QStringLiteral("cache"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("quillo-vela"));
}
