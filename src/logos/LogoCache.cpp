#include "LogoCache.h"

#include "LogoImage.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr char Suffix[] = ".png";
// The hex digits of a link's hash that name its file.
constexpr qsizetype HashDigits = 40;

// Whether a file name is one the cache gives its files: the trim removes nothing else, so a
// picture of the user's that found its way into the folder (or a folder the cache's path was
// made to lead to) stays.
bool isOwnFileName(const QString &name)
{
    if (name.size() != HashDigits + qsizetype(sizeof Suffix) - 1 || !name.endsWith(QLatin1String(Suffix)))
        return false;
    return std::all_of(name.cbegin(), name.cbegin() + HashDigits,
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

} // namespace

LogoCache::LogoCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString LogoCache::pathFor(const QByteArray &link) const
{
    const QByteArray hash = QCryptographicHash::hash(link, QCryptographicHash::Sha256).toHex().left(HashDigits);
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + QLatin1String(Suffix));
}

std::optional<LogoCache::Kept> LogoCache::read(const QByteArray &link, const QDateTime &now) const
{
    const QString path = pathFor(link);
    const std::optional<QByteArray> bytes = ReadWholeFile(path, MaxLogoBytes);
    if (!bytes)
        return std::nullopt;
    Kept kept;
    kept.image = DecodeLogo(*bytes);
    if (kept.image.isNull())
        return std::nullopt;
    kept.fresh = QFileInfo(path).lastModified().toUTC().daysTo(now) < FreshDays;
    return kept;
}

bool LogoCache::store(const QByteArray &link, const QImage &image) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    if (!QDir().mkpath(m_folder))
        return false;
    StagedFile file(pathFor(link));
    if (!file.stage(png) || !file.commit())
        return false;
    trim();
    return true;
}

void LogoCache::trim(qint64 maxBytes) const
{
    // Regular files only: removing a link named like a logo would not free what it points to.
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*") + QLatin1String(Suffix)},
                                                       QDir::Files | QDir::NoSymLinks);
    files.removeIf([](const QFileInfo &file) { return !isOwnFileName(file.fileName()); });
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    if (total <= maxBytes)
        return;
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo &file : files) {
        if (total <= maxBytes)
            break;
        if (QFile::remove(file.filePath()))
            total -= file.size();
    }
}

QString LogoCacheFolder(const QString &cacheFolder)
{
    return QDir(cacheFolder).filePath(QStringLiteral("logos"));
}
