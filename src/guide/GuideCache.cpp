/*
 * Maps each guide link to files of the cache folder by the SHA-1 hex of the link, keeps a small
 * line-based state file of validators and failures beside each copy, removes the files of links no
 * longer listed and old leftovers of downloads, and counts the bytes the folder holds. A
 * GuideCacheBudget measures the folder once, then take and giveBack move its count under a mutex
 * while downloads run, and adopt renames a finished download over its copy and swaps the size
 * recorded for it.
 */
#include "GuideCache.h"

#include "WholeFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

const QString CopySuffix = QStringLiteral(".xmltv");
const QString StateSuffix = QStringLiteral(".validators");
const QString StagingSuffix = QStringLiteral(".new");
constexpr qint64 MaxStateBytes = 4096;
constexpr qint64 FirstRestSeconds = 3600;
constexpr qint64 LongestRestSeconds = 24 * 3600;

QString hashOf(const QByteArray &link)
{
    return QString::fromLatin1(QCryptographicHash::hash(link, QCryptographicHash::Sha1).toHex());
}

QString statePathOf(const QString &copyPath)
{
    return copyPath + StateSuffix;
}

// The folder's own names: a copy, its state or a download being put together, each maybe
// with the six characters of an unfinished atomic write after it.
const QRegularExpression &ownName()
{
    // Group 1 is the link's hash, group 2 a state or staging suffix, and group 3 the tail of an
    // unfinished atomic write.
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9a-f]{40})\\.xmltv(\\.validators|\\.new)?(\\.[A-Za-z0-9]{6})?$"));
    return pattern;
}

} // namespace

QString GuideCopyPath(const QString &folder, const QByteArray &link)
{
    return QDir(folder).filePath(hashOf(link) + CopySuffix);
}

QString GuideStagingPath(const QString &folder, const QByteArray &link)
{
    return GuideCopyPath(folder, link) + StagingSuffix;
}

bool GuideSourceState::restsAt(qint64 nowUtc) const
{
    if (failures <= 0)
        return false;
    // The shift is capped at 8 so a large failure count cannot overflow: one failure rests 3600 s,
    // three rest 3600 << 2 = 14400 s, and six would give 115200 s, which the day's 86400 s caps.
    const qint64 rest = std::min(LongestRestSeconds, FirstRestSeconds << std::min(failures - 1, 8));
    // A clock set back before failedAt ends the rest at once.
    return nowUtc >= failedAt && nowUtc < failedAt + rest;
}

GuideSourceState ReadGuideSourceState(const QString &copyPath)
{
    GuideSourceState state;
    // When ReadWholeFile gives no value the text is empty, and every field keeps its default: no
    // validators and no failures.
    const QByteArray text = ReadWholeFile(statePathOf(copyPath), MaxStateBytes).value_or(QByteArray());
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("ETag:"))
            state.validators.entityTag = line.sliced(5).trimmed();
        else if (line.startsWith("Last-Modified:"))
            state.validators.lastModified = line.sliced(14).trimmed();
        else if (line.startsWith("Failures:"))
            state.failures = std::max(0, line.sliced(9).trimmed().toInt());
        else if (line.startsWith("Failed-At:"))
            state.failedAt = line.sliced(10).trimmed().toLongLong();
    }
    return state;
}

bool WriteGuideSourceState(const QString &copyPath, const GuideSourceState &state)
{
    QByteArray text;
    if (!state.validators.entityTag.isEmpty())
        text += "ETag: " + state.validators.entityTag + '\n';
    if (!state.validators.lastModified.isEmpty())
        text += "Last-Modified: " + state.validators.lastModified + '\n';
    // Both failure lines are written only together, and only while failures is positive, so a
    // reset state reads back as zero failures.
    if (state.failures > 0)
        text += "Failures: " + QByteArray::number(state.failures) + "\nFailed-At: " + QByteArray::number(state.failedAt) + '\n';
    return WriteFileAtomically(statePathOf(copyPath), text);
}

void EvictGuideCopies(const QString &folder, const QList<QByteArray> &sources, qint64 nowUtc, qint64 staleSeconds)
{
    QSet<QString> named;
    for (const QByteArray &source : sources)
        named.insert(hashOf(source));
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = ownName().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        // A staging file or a half-written file is removed only once it is stale by its
        // modification time, even for a listed link; a copy or state file is removed only when its
        // hash is not among the sources.
        const bool unfinished = match.captured(2) == StagingSuffix || match.hasCaptured(3);
        const bool stale = entry.lastModified().toSecsSinceEpoch() < nowUtc - staleSeconds;
        if (unfinished ? stale : !named.contains(match.captured(1)))
            QFile::remove(entry.filePath());
    }
}

GuideCacheBudget::GuideCacheBudget(const QString &folder, qint64 limit)
    : m_limit(limit)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        // Every regular file counts towards the use, the folder's other files included, but only
        // names ending in .xmltv are recorded as copies.
        m_inUse += entry.size();
        if (entry.fileName().endsWith(CopySuffix))
            m_copies.insert(entry.filePath(), entry.size());
    }
}

bool GuideCacheBudget::take(const QString &copyPath, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    // The copy being replaced counts as free, and an unrecorded path counts as 0. For example,
    // with 100 MiB in use, a 30 MiB old copy and a 128 MiB limit, a 60 MiB piece gives 100 - 30 +
    // 60 = 130 and is refused.
    if (m_inUse - m_copies.value(copyPath) + bytes > m_limit)
        return false;
    m_inUse += bytes;
    return true;
}

void GuideCacheBudget::giveBack(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_inUse -= bytes;
}

bool GuideCacheBudget::adopt(const QString &stagedPath, const QString &copyPath, qint64 bytes)
{
    // Holding the lock across the rename keeps take from weighing the old copy while the file and
    // its record disagree.
    const std::lock_guard lock(m_mutex);
    // A rename within the folder replaces the copy at once: the old one is whole until then.
    if (std::rename(QFile::encodeName(stagedPath).constData(), QFile::encodeName(copyPath).constData()) != 0)
        return false;
    SyncDirectoryOf(copyPath);
    // The new bytes were already counted by take, so only the old copy's bytes leave the count.
    m_inUse -= m_copies.value(copyPath);
    m_copies.insert(copyPath, bytes);
    return true;
}
