/*
 * Runs one conditional libcurl transfer of a guide and turns its callbacks and its end into a
 * result. A Transfer holds one download's state: takeBody checks each piece of body against the
 * status, the size cap, the budget's room and the look of its head, then writes it to the staged
 * file, while keepGoing stops the transfer on cancel or too slow an average. Once perform returns,
 * DownloadGuide sorts the ending in a fixed order (cancel, HTTP error, refusal, libcurl errors,
 * 304, a too-short head), and each ending but a fetch gives back all the room taken.
 */
#include "GuideDownload.h"

#include "CurlRequest.h"
#include "GuideBodyCheck.h"
#include "GuideCache.h"
#include "TransferFailure.h"
#include "TransferPace.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// No byte for this long: the server is gone.
constexpr long StallSeconds = 30;
constexpr long ConnectSeconds = 20;

// Why a callback stopped the transfer; None while it took every piece.
enum class Refusal { None, NotSuccess, WriteFailed, TooLarge, CacheFull, NotGuide, TooSlow };

struct Transfer {
    Transfer(const CurlRequest &request, const QString &stagingPath, const QString &copyPath,
             const GuideDownloadLimits &limits, GuideCacheBudget &budget, const std::atomic<bool> &cancelled)
        : request(request)
        , file(stagingPath)
        , copyPath(copyPath)
        , limits(limits)
        , budget(budget)
        , cancelled(cancelled)
    {
    }

    const CurlRequest &request;
    StagedFile file;
    QString copyPath;
    const GuideDownloadLimits &limits;
    GuideCacheBudget &budget;
    const std::atomic<bool> &cancelled;
    QElapsedTimer started;
    qint64 received = 0;
    // Can lag received: a piece too large or refused room is counted as received but never taken,
    // so only taken is given back.
    qint64 taken = 0;  // from the budget
    bool begun = false;
    Refusal refusal = Refusal::None;
    GuideLook look = GuideLook::NeedMore;
    QByteArray head;  // the first bytes, until they tell whether this is a guide

    // Gives false, for the callback to return at once.
    bool refuse(Refusal why)
    {
        refusal = why;
        return false;
    }
};

bool takeBody(Transfer &transfer, QByteArrayView piece)
{
    // An error's page is no guide, and needs no room: only its status is told.
    if (!IsSuccessStatus(transfer.request.head().status()))
        return transfer.refuse(Refusal::NotSuccess);
    transfer.received += piece.size();
    if (transfer.received > transfer.limits.maxBytes)
        return transfer.refuse(Refusal::TooLarge);
    if (!transfer.budget.take(transfer.copyPath, piece.size()))
        return transfer.refuse(Refusal::CacheFull);
    transfer.taken += piece.size();
    if (transfer.look == GuideLook::NeedMore) {
        // The head keeps at most GuideLookBytes: with 10 KiB kept and a 10 KiB piece, only 6 KiB
        // more is copied.
        transfer.head += piece.first(std::min(piece.size(), GuideLookBytes - transfer.head.size()));
        transfer.look = LookOfGuide(transfer.head, false);
        if (transfer.look == GuideLook::NotGuide)
            return transfer.refuse(Refusal::NotGuide);
    }
    // The staged file is begun only for a piece that has passed the status, size, room and look
    // checks.
    if (!transfer.begun) {
        transfer.begun = true;
        if (!transfer.file.begin())
            return transfer.refuse(Refusal::WriteFailed);
    }
    if (!transfer.file.append(piece))
        return transfer.refuse(Refusal::WriteFailed);
    return true;
}

bool keepGoing(Transfer &transfer)
{
    if (transfer.cancelled)
        return false;
    if (!KeepsAverageRate(transfer.received, transfer.started.elapsed(), transfer.limits.minimumRate,
                          transfer.limits.grace.count()))
        return transfer.refuse(Refusal::TooSlow);
    return true;
}

QString refusalText(const Transfer &transfer, const QString &path)
{
    switch (transfer.refusal) {
    case Refusal::WriteFailed:
        return QCoreApplication::translate("GuideDownload", "the guide could not be written to %1").arg(path);
    case Refusal::TooLarge:
        // Shown in whole MiB, rounded down: 128 for the default limit.
        return QCoreApplication::translate("GuideDownload", "the guide is larger than %1 MiB").arg(transfer.limits.maxBytes >> 20);
    case Refusal::CacheFull:
        return QCoreApplication::translate("GuideDownload", "the guide does not fit in the guide cache (%1 MiB in all)")
            .arg(transfer.budget.limit() >> 20);
    case Refusal::NotGuide:
        return QCoreApplication::translate("GuideDownload", "the answer is not an XMLTV guide");
    case Refusal::TooSlow:
        return QCoreApplication::translate("GuideDownload", "the guide came slower than %1 bytes a second").arg(transfer.limits.minimumRate);
    case Refusal::NotSuccess:
    case Refusal::None:
        break;
    }
    return {};
}

} // namespace

GuideDownloadResult DownloadGuide(const QByteArray &url, const QString &stagingPath, const QString &copyPath,
                                  const GuideValidators &known, const GuideDownloadLimits &limits,
                                  GuideCacheBudget &budget, const std::atomic<bool> &cancelled)
{
    GuideDownloadResult result;
    CurlRequest request(url);
    if (!known.entityTag.isEmpty())
        request.addHeader("If-None-Match: " + known.entityTag);
    if (!known.lastModified.isEmpty())
        request.addHeader("If-Modified-Since: " + known.lastModified);
    if (!request.isValid()) {
        result.failure = QCoreApplication::translate("GuideDownload", "no transfer could be made");
        return result;
    }
    CURL *easy = request.handle();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.deadline.count()));
    // A body longer than allowed is refused as soon as its length is known.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));

    Transfer transfer(request, stagingPath, copyPath, limits, budget, cancelled);
    transfer.started.start();
    const CURLcode code = request.perform({
        {},
        [&transfer](QByteArrayView piece) { return takeBody(transfer, piece); },
        [&transfer] { return keepGoing(transfer); },
    });
    const int status = request.head().status();
    // A cancelled transfer is never counted as answered.
    result.answered = request.answered() && !cancelled;
    // Only the last response of a redirect chain tells whether the copy at hand is still good.
    result.validators = {request.head().entityTag(), request.head().lastModified()};
    // Gives back all the room taken and returns with the outcome still Failed.
    const auto failed = [&](const QString &why) {
        budget.giveBack(transfer.taken);
        result.failure = why;
        return result;
    };
    if (cancelled)
        return failed(QCoreApplication::translate("GuideDownload", "cancelled"));
    // An error status is told as such when the transfer ended without a libcurl error or takeBody
    // stopped it for that status; any other libcurl error is told below instead.
    if (status != 304 && !IsSuccessStatus(status) && (code == CURLE_OK || transfer.refusal == Refusal::NotSuccess))
        return failed(PlainHttpFailure(status));
    // A refusal is told ahead of the code, since perform ended after it and its code tells less.
    if (transfer.refusal != Refusal::None)
        return failed(refusalText(transfer, stagingPath));
    // The size limit set on the handle ends here, in the same words as a refusal for size.
    if (code == CURLE_FILESIZE_EXCEEDED) {
        transfer.refusal = Refusal::TooLarge;
        return failed(refusalText(transfer, stagingPath));
    }
    // A timeout after an answer is the deadline; one before any answer is told as a network
    // failure below.
    if (code == CURLE_OPERATION_TIMEDOUT && request.answered())
        return failed(QCoreApplication::translate("GuideDownload", "the guide did not come whole within %1 s").arg(limits.deadline.count() / 1000.0));
    if (code != CURLE_OK) {
        const QString plain = PlainTransferFailure(code, request.systemError());
        return failed(plain.isEmpty() ? request.libraryText(code) : plain);
    }
    // The validators of the 304 are kept, and any bytes taken are given back.
    if (status == 304) {
        budget.giveBack(transfer.taken);
        result.outcome = GuideDownloadResult::Outcome::NotModified;
        return result;
    }
    // A body too short to decide on while it ran is judged here as whole.
    if (transfer.look == GuideLook::NeedMore && LookOfGuide(transfer.head, true) != GuideLook::Guide) {
        transfer.refusal = Refusal::NotGuide;
        return failed(refusalText(transfer, stagingPath));
    }
    // The staged file keeps its room from the budget once it is committed.
    if (!transfer.file.finish() || !transfer.file.commit()) {
        transfer.refusal = Refusal::WriteFailed;
        return failed(refusalText(transfer, stagingPath));
    }
    result.outcome = GuideDownloadResult::Outcome::Fetched;
    result.bytes = transfer.received;
    return result;
}
