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

} // namespace

LogoCache::LogoCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString LogoCache::pathFor(const QByteArray &link) const
{
    const QByteArray hash = QCryptographicHash::hash(link, QCryptographicHash::Sha256).toHex().left(40);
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
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*") + QLatin1String(Suffix)}, QDir::Files);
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
