#include "GuideRefresh.h"

#include "GuideDownload.h"
#include "GuideReader.h"
#include "GuideSavedForm.h"
#include "WholeFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

const QString KeptName = QStringLiteral("kept.guide");
const QString KeptForName = QStringLiteral("kept.for");
constexpr qint64 MaxValidatorsBytes = 4096;

bool isWebLink(const QByteArray &source)
{
    const QByteArray lower = source.left(8).toLower();
    return lower.startsWith("http://") || lower.startsWith("https://");
}

QString localPathOf(const QByteArray &source)
{
    return source.startsWith("file:") ? QUrl::fromEncoded(source).toLocalFile() : QFile::decodeName(source);
}

QString cachePathOf(const QString &folder, const QByteArray &link)
{
    const QByteArray name = QCryptographicHash::hash(link, QCryptographicHash::Sha1).toHex();
    return QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".xmltv"));
}

QString validatorsPathOf(const QString &cachePath)
{
    return cachePath + QStringLiteral(".validators");
}

GuideValidators readValidators(const QString &cachePath)
{
    GuideValidators validators;
    const QByteArray text = ReadWholeFile(validatorsPathOf(cachePath), MaxValidatorsBytes).value_or(QByteArray());
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("ETag:"))
            validators.entityTag = line.sliced(5).trimmed();
        else if (line.startsWith("Last-Modified:"))
            validators.lastModified = line.sliced(14).trimmed();
    }
    return validators;
}

void writeValidators(const QString &cachePath, const GuideValidators &validators)
{
    QByteArray text;
    if (!validators.entityTag.isEmpty())
        text += "ETag: " + validators.entityTag + '\n';
    if (!validators.lastModified.isEmpty())
        text += "Last-Modified: " + validators.lastModified + '\n';
    WriteFileAtomically(validatorsPathOf(cachePath), text);
}

// The copy's modification time says when it was last fetched or confirmed.
qint64 fetchedAt(const QString &cachePath)
{
    const QFileInfo info(cachePath);
    return info.exists() ? info.lastModified().toSecsSinceEpoch() : 0;
}

void confirmFetched(const QString &cachePath, qint64 nowUtc)
{
    QFile file(cachePath);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(nowUtc), QFileDevice::FileModificationTime);
}

bool copyIsOld(const QString &cachePath, qint64 nowUtc)
{
    return nowUtc - fetchedAt(cachePath) >= GuideFetchAgainSeconds;
}

bool keptEndsSoon(const GuideRefreshRequest &request)
{
    return request.keptLastStop < request.nowUtc + GuideEndsSoonSeconds;
}

// What a saved form was read for: the sources in their order and the stations sorted.
QByteArray fingerprintOf(const QList<QByteArray> &sources, const QList<GuideKey> &stations)
{
    QStringList keys;
    for (const GuideKey &key : stations)
        keys.append(key.id + u'\x1f' + key.name);
    keys.sort();
    keys.removeDuplicates();
    QByteArray text = sources.join('\n') + "\n\n" + keys.join(u'\n').toUtf8();
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

void mergeInto(GuideBook &book, GuideBook read)
{
    for (GuideChannel &channel : read.channels) {
        const bool known = std::any_of(book.channels.cbegin(), book.channels.cend(),
                                       [&](const GuideChannel &kept) { return kept.id == channel.id; });
        // A channel that two guides hold is taken from the first one named.
        if (!known)
            book.channels.append(std::move(channel));
    }
}

} // namespace

bool GuideRefreshDue(const GuideRefreshRequest &request)
{
    if (request.sources.isEmpty() || request.stations.isEmpty())
        return false;
    if (keptEndsSoon(request))
        return true;
    return std::any_of(request.sources.cbegin(), request.sources.cend(), [&](const QByteArray &source) {
        return isWebLink(source) && copyIsOld(cachePathOf(request.folder, source), request.nowUtc);
    });
}

std::optional<GuideBook> ReadKeptGuide(const QString &folder, const QList<QByteArray> &sources,
                                       const QList<GuideKey> &stations)
{
    const QDir dir(folder);
    if (ReadWholeFile(dir.filePath(KeptForName), MaxValidatorsBytes) != fingerprintOf(sources, stations))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadWholeFile(dir.filePath(KeptName), MaxGuideSavedBytes);
    return bytes ? GuideFromSavedBytes(*bytes) : std::nullopt;
}

GuideRefreshResult RefreshGuides(const GuideRefreshRequest &request, const std::atomic<bool> &cancelled)
{
    GuideRefreshResult result;
    if (request.sources.isEmpty() || request.stations.isEmpty() || !QDir().mkpath(request.folder))
        return result;
    bool anythingNew = false;
    QList<std::pair<QByteArray, QString>> files;  // each source and the file that holds it
    for (const QByteArray &source : request.sources) {
        if (!isWebLink(source)) {
            files.append({source, localPathOf(source)});
            continue;
        }
        const QString cachePath = cachePathOf(request.folder, source);
        files.append({source, cachePath});
        if (!copyIsOld(cachePath, request.nowUtc) && !keptEndsSoon(request))
            continue;
        const bool haveCopy = QFileInfo::exists(cachePath);
        const GuideDownloadResult download = DownloadGuide(
            source, cachePath, haveCopy ? readValidators(cachePath) : GuideValidators(), MaxGuideDownloadBytes, cancelled);
        if (cancelled)
            return result;
        switch (download.outcome) {
        case GuideDownloadResult::Outcome::Fetched:
            writeValidators(cachePath, download.validators);
            anythingNew = true;
            break;
        case GuideDownloadResult::Outcome::NotModified:
            confirmFetched(cachePath, request.nowUtc);
            break;
        case GuideDownloadResult::Outcome::Failed:
            result.failures.append(QStringLiteral("The guide %1 could not be fetched: %2")
                                       .arg(QString::fromUtf8(source), download.failure));
            break;
        }
    }
    const QByteArray fingerprint = fingerprintOf(request.sources, request.stations);
    const QDir dir(request.folder);
    const bool keptIsCurrent = ReadWholeFile(dir.filePath(KeptForName), MaxValidatorsBytes) == fingerprint;
    if (!anythingNew && keptIsCurrent && !keptEndsSoon(request))
        return result;

    GuideWanted wanted;
    for (const GuideKey &key : request.stations)
        wanted.add(key);
    GuideBook book;
    for (const auto &[source, path] : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The guides share one budget, so that what is kept of them all is saved whole.
        GuideReading reading =
            ReadGuideFile(file, wanted, request.nowUtc, &cancelled, MaxGuideKeptBytes - SavedGuideBytes(book));
        if (cancelled)
            return result;
        if (!reading.failure.isEmpty())
            result.failures.append(
                QStringLiteral("The guide %1 was read in part: %2").arg(QString::fromUtf8(source), reading.failure));
        mergeInto(book, std::move(reading.book));
    }
    if (WriteFileAtomically(dir.filePath(KeptName), GuideSavedBytes(book)))
        WriteFileAtomically(dir.filePath(KeptForName), fingerprint);
    result.book = std::move(book);
    return result;
}
