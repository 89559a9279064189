/*
 * Brings the guide sources up to date in one round and reads them into one book. A Round makes one
 * SourceTurn per source and fetches the due linked guides side by side. Each fresh download is
 * read at once and adopted into the cache only when it reads. The remaining turns are then read,
 * merged in source order and saved with a fingerprint, but only if something was fetched, the
 * fingerprint differs or what is kept ends soon. When the folder cannot be written, downloads are
 * staged in a temporary directory and nothing is kept; cancellation makes the round return an
 * empty result.
 */
#include "GuideRefresh.h"

#include "GuideCache.h"
#include "GuideReader.h"
#include "GuideSavedForm.h"
#include "PlayableLink.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

const QString KeptName = QStringLiteral("kept.guide");
const QString KeptForName = QStringLiteral("kept.for");
// Bound on reading kept.for; the hex SHA-256 it should hold is 64 bytes.
constexpr qint64 MaxFingerprintBytes = 4096;

QString localPathOf(const QByteArray &source)
{
    // A file: URL becomes its local path; anything else is taken as a path in the file system's
    // encoding.
    return source.startsWith("file:") ? QUrl::fromEncoded(source).toLocalFile() : QFile::decodeName(source);
}

// The copy's modification time says when it was last fetched or confirmed.
qint64 fetchedAt(const QString &copyPath)
{
    const QFileInfo info(copyPath);
    // A missing copy counts as fetched at 0, so copyIsOld finds it old and it is asked for.
    return info.exists() ? info.lastModified().toSecsSinceEpoch() : 0;
}

void confirmFetched(const QString &copyPath, qint64 nowUtc)
{
    // The file must be opened to set its time; if that fails the copy stays old and is asked for
    // again at the next round.
    QFile file(copyPath);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(nowUtc), QFileDevice::FileModificationTime);
}

bool copyIsOld(const QString &copyPath, qint64 nowUtc)
{
    // A copy fetched at 1000 is old at 44200, since 44200 - 1000 = 43200 = 12 * 3600.
    return nowUtc - fetchedAt(copyPath) >= GuideFetchAgainSeconds;
}

bool keptEndsSoon(const GuideRefreshRequest &request)
{
    // A player holding nothing has a last stop of 0, so at any current time its guide counts as
    // ending soon.
    return request.keptLastStop < request.nowUtc + GuideEndsSoonSeconds;
}

// What a saved form was read for: the sources in their order and the stations sorted, with
// the days of their archives (a station that gains one needs its past read).
QByteArray fingerprintOf(const QList<QByteArray> &sources, const QList<GuideKey> &stations)
{
    QStringList keys;
    for (const GuideKey &key : stations)
        keys.append(key.id + u'\x1f' + key.name + (key.archiveDays > 0 ? u'\x1f' + QString::number(key.archiveDays) : QString()));
    keys.sort();
    keys.removeDuplicates();
    QByteArray text = sources.join('\n') + "\n\n" + keys.join(u'\n').toUtf8();
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

void mergeInto(GuideBook &book, GuideBook read)
{
    // read is taken by value so its channels can be moved out; a channel id already in book is
    // dropped.
    for (GuideChannel &channel : read.channels) {
        const bool known = std::any_of(book.channels.cbegin(), book.channels.cend(),
                                       [&](const GuideChannel &kept) { return kept.id == channel.id; });
        // A channel that two guides hold is taken from the first one named.
        if (!known)
            book.channels.append(std::move(channel));
    }
}

// Runs work for each index below count, on up to `threads` threads at a time, and returns
// once all have run.
void runAtOnce(qsizetype count, int threads, const std::function<void(qsizetype)> &work)
{
    std::atomic<qsizetype> next{0};
    // Each thread claims the next index from the shared counter until it passes count, so each
    // index runs exactly once.
    const auto takeTurns = [&] {
        for (qsizetype index; (index = next++) < count;)
            work(index);
    };
    std::vector<std::thread> helpers;
    // The calling thread works too, so at most threads - 1 helpers start: with 3 threads and 2
    // items, one helper; with 0 or 1 items, none.
    for (qsizetype helper = 1; helper < std::min<qsizetype>(threads, count); ++helper)
        helpers.emplace_back(takeTurns);
    takeTurns();
    for (std::thread &helper : helpers)
        helper.join();
}

// One source in a round: where its guide is, what became of its fetch, what was read of it.
struct SourceTurn {
    QByteArray source;
    bool web = false;
    QString path;  // the copy of a linked guide, or the file of a local one
    bool fetched = false;
    std::optional<GuideReading> reading;
    QStringList failures;
};

// Holds the request and the cancel flag by reference, so it must not outlive them; m_wanted is
// built once from the stations.
class Round
{
public:
    Round(const GuideRefreshRequest &request, const std::atomic<bool> &cancelled)
        : m_request(request)
        , m_cancelled(cancelled)
    {
        for (const GuideKey &key : request.stations)
            m_wanted.add(key);
    }

    GuideRefreshResult run()
    {
        GuideRefreshResult result;
        const bool writable = QDir().mkpath(m_request.folder) && QFileInfo(m_request.folder).isWritable();
        if (writable) {
            EvictGuideCopies(m_request.folder, m_request.sources, m_request.nowUtc,
                             m_request.limits.deadline.count() / 1000 + 60);
        } else {
            // Downloads are put together elsewhere then, read and let go.
            m_elsewhere.emplace();
            result.cacheUnwritable = true;
            result.failures.append(QCoreApplication::translate("GuideRefresh", "The guide cache folder %1 cannot be written: the guides are read, but "
                                      "not kept for the next start")
                                       .arg(QDir::toNativeSeparators(m_request.folder)));
        }
        // The budget is made for the cache folder even when downloads are staged elsewhere.
        m_budget.emplace(m_request.folder, m_request.cacheBytes);
        for (const QByteArray &source : m_request.sources) {
            const bool web = IsWebLink(source);
            // A linked source points at its copy in the folder; a local one points at the file
            // itself.
            m_turns.push_back({source, web, web ? GuideCopyPath(m_request.folder, source) : localPathOf(source),
                               false, std::nullopt, {}});
        }

        runAtOnce(qsizetype(m_turns.size()), GuideDownloadsAtOnce, [this](qsizetype index) { fetch(m_turns[size_t(index)]); });
        // A cancelled round returns an empty result: no book, and its failures dropped.
        if (m_cancelled)
            return {};
        const QByteArray fingerprint = fingerprintOf(m_request.sources, m_request.stations);
        const QDir dir(m_request.folder);
        const bool anythingNew = std::any_of(m_turns.cbegin(), m_turns.cend(), [](const SourceTurn &turn) { return turn.fetched; });
        // A missing or unreadable kept.for gives no bytes and so never matches.
        const bool keptIsCurrent = ReadWholeFile(dir.filePath(KeptForName), MaxFingerprintBytes) == fingerprint;
        if (anythingNew || !keptIsCurrent || keptEndsSoon(m_request)) {
            // Turns already read during their fetch are skipped by read().
            runAtOnce(qsizetype(m_turns.size()), GuideDownloadsAtOnce, [this](qsizetype index) { read(m_turns[size_t(index)]); });
            if (m_cancelled)
                return {};
            GuideBook book;
            // Merged in source order, so the first source holding a channel wins; only sources
            // whose reading had channels count as in use.
            for (SourceTurn &turn : m_turns) {
                if (!turn.reading)
                    continue;
                if (!turn.reading->book.channels.isEmpty())
                    result.sourcesInUse.append(turn.source);
                mergeInto(book, std::move(turn.reading->book));
            }
            // The fingerprint is written only after the saved form, so kept.for never vouches for
            // a form that failed to write.
            if (writable && WriteFileAtomically(dir.filePath(KeptName), GuideSavedBytes(book)))
                WriteFileAtomically(dir.filePath(KeptForName), fingerprint);
            result.book = std::move(book);
        }
        // Failures are gathered even when nothing was read again.
        for (const SourceTurn &turn : m_turns)
            result.failures += turn.failures;
        return result;
    }

private:
    // A linked guide whose copy is due and whose source is not resting is fetched; a new copy
    // is read at once, and replaces the one before only when it reads.
    void fetch(SourceTurn &turn)
    {
        // Local sources are never fetched, and nothing is fetched when the temporary directory
        // could not be made.
        if (!turn.web || m_cancelled || (m_elsewhere && !m_elsewhere->isValid()))
            return;
        const qint64 now = m_request.nowUtc;
        // A copy younger than 12 hours is asked for again only when what is kept ends soon.
        if (!copyIsOld(turn.path, now) && !keptEndsSoon(m_request))
            return;
        GuideSourceState state = ReadGuideSourceState(turn.path);
        // A resting source is not asked; its existing copy is still read in the read phase.
        if (state.restsAt(now))
            return;
        const bool haveCopy = QFileInfo::exists(turn.path);
        const QString staging = GuideStagingPath(m_elsewhere ? m_elsewhere->path() : m_request.folder, turn.source);
        const GuideDownloadResult download =
            DownloadGuide(turn.source, staging, turn.path, haveCopy ? state.validators : GuideValidators(),
                          m_request.limits, *m_budget, m_cancelled);
        if (m_cancelled)
            return;
        const QString name = QString::fromUtf8(turn.source);
        switch (download.outcome) {
        case GuideDownloadResult::Outcome::NotModified:
            // The copy is not re-read here. turn.fetched stays false, and the read phase reads the
            // existing copy if a reading is needed. Its time and state are touched only in the
            // cache folder.
            if (!m_elsewhere) {
                confirmFetched(turn.path, now);
                if (state.failures > 0)
                    WriteGuideSourceState(turn.path, GuideSourceState{state.validators});
            }
            return;
        case GuideDownloadResult::Outcome::Failed:
            turn.failures.append(QCoreApplication::translate("GuideRefresh", "The guide %1 could not be fetched: %2").arg(name, download.failure));
            // Only a failure the server answered puts the source to rest; an unreachable server
            // does not.
            if (download.answered)
                rest(turn, state);
            return;
        case GuideDownloadResult::Outcome::Fetched:
            break;
        }
        QString refusal;
        GuideReading reading = readFile(staging, refusal);
        if (m_cancelled)
            return;
        if (!refusal.isEmpty())
            reading.failure = refusal;
        // A cut reading is a good beginning and is kept. A real failure drops the download,
        // returns its bytes to the budget and rests the source, while the turn stays unread so the
        // old copy is read later.
        if (!reading.failure.isEmpty() && !reading.cut) {
            QFile::remove(staging);
            m_budget->giveBack(download.bytes);
            turn.failures.append(QCoreApplication::translate("GuideRefresh", "The guide %1 that came does not read, and the last good one is kept: %2")
                                     .arg(name, reading.failure));
            rest(turn, state);
            return;
        }
        // Staged elsewhere, the file goes at once; only the reading in memory is used.
        if (m_elsewhere) {
            QFile::remove(staging);
            m_budget->giveBack(download.bytes);
        } else if (m_budget->adopt(staging, turn.path, download.bytes)) {
            // A fresh state holding only the new validators clears the failure count.
            WriteGuideSourceState(turn.path, GuideSourceState{download.validators});
        } else {
            // When the copy cannot be adopted, the reading is still used for this round.
            QFile::remove(staging);
            m_budget->giveBack(download.bytes);
            turn.failures.append(QCoreApplication::translate("GuideRefresh", "The guide %1 could not be written to %2").arg(name, turn.path));
        }
        if (reading.cut)
            turn.failures.append(readInPart(turn, reading));
        // Set even when the copy could not be kept, so the round reads and saves again.
        turn.fetched = true;
        turn.reading = std::move(reading);
    }

    // Failures of a server's answers put it to rest for a while, for this run and the next.
    void rest(const SourceTurn &turn, GuideSourceState state)
    {
        // state is a copy; nothing is written while the cache is unwritable.
        if (m_elsewhere)
            return;
        ++state.failures;
        state.failedAt = m_request.nowUtc;
        WriteGuideSourceState(turn.path, state);
    }

    // What a round did not read yet: a local guide, or the copy of a linked one.
    void read(SourceTurn &turn)
    {
        // Skips turns already read, and linked ones whose copy never arrived.
        if (turn.reading || m_cancelled || (turn.web && !QFileInfo::exists(turn.path)))
            return;
        QString refusal;
        GuideReading reading = readFile(turn.path, refusal);
        // A file that cannot be opened gives the turn no reading, so it adds no channels.
        if (!refusal.isEmpty()) {
            turn.failures.append(QCoreApplication::translate("GuideRefresh", "The guide %1 could not be read: %2").arg(QString::fromUtf8(turn.source), refusal));
            return;
        }
        if (!reading.failure.isEmpty())
            turn.failures.append(readInPart(turn, reading));
        turn.reading = std::move(reading);
    }

    static QString readInPart(const SourceTurn &turn, const GuideReading &reading)
    {
        return QCoreApplication::translate("GuideRefresh", "The guide %1 was read in part: %2").arg(QString::fromUtf8(turn.source), reading.failure);
    }

    // A guide file as it is; nothing, and why, when it is no regular file or cannot be opened.
    GuideReading readFile(const QString &path, QString &refusal)
    {
        // OpenRegularFile's refusal text is empty when the file opened.
        QFile file;
        refusal = OpenRegularFile(file, path);
        // The guides are read side by side and share what may be kept: each gets its part.
        const qint64 share = m_request.keptBytes / std::max<qsizetype>(1, m_request.sources.size());
        return refusal.isEmpty() ? ReadGuideFile(file, m_wanted, m_request.nowUtc, &m_cancelled, share) : GuideReading();
    }

    const GuideRefreshRequest &m_request;
    const std::atomic<bool> &m_cancelled;
    GuideWanted m_wanted;
    std::optional<QTemporaryDir> m_elsewhere;
    std::optional<GuideCacheBudget> m_budget;
    std::vector<SourceTurn> m_turns;
};

} // namespace

// Uses the same due test as fetch without touching the network; local sources alone never make a
// round due.
bool GuideRefreshDue(const GuideRefreshRequest &request)
{
    if (request.sources.isEmpty() || request.stations.isEmpty())
        return false;
    if (keptEndsSoon(request))
        return true;
    return std::any_of(request.sources.cbegin(), request.sources.cend(), [&](const QByteArray &source) {
        if (!IsWebLink(source))
            return false;
        const QString copyPath = GuideCopyPath(request.folder, source);
        return copyIsOld(copyPath, request.nowUtc) && !ReadGuideSourceState(copyPath).restsAt(request.nowUtc);
    });
}

std::optional<GuideBook> ReadKeptGuide(const QString &folder, const QList<QByteArray> &sources,
                                       const QList<GuideKey> &stations)
{
    const QDir dir(folder);
    // A saved form made for other sources or stations is not used.
    if (ReadWholeFile(dir.filePath(KeptForName), MaxFingerprintBytes) != fingerprintOf(sources, stations))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadWholeFile(dir.filePath(KeptName), MaxGuideSavedBytes);
    return bytes ? GuideFromSavedBytes(*bytes) : std::nullopt;
}

GuideRefreshResult RefreshGuides(const GuideRefreshRequest &request, const std::atomic<bool> &cancelled)
{
    // With no sources or no stations nothing is evicted, fetched or written.
    if (request.sources.isEmpty() || request.stations.isEmpty())
        return {};
    return Round(request, cancelled).run();
}
