#include "GuideDownload.h"

#include "CurlSetup.h"
#include "GuideBodyCheck.h"
#include "GuideCache.h"
#include "TransferFailure.h"
#include "TransferPace.h"
#include "UserAgent.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

// No byte for this long: the server is gone.
constexpr long StallSeconds = 30;
constexpr long ConnectSeconds = 20;

enum class Refusal { None, NotSuccess, WriteFailed, TooLarge, CacheFull, NotGuide, TooSlow };

struct Transfer {
    Transfer(CURL *easy, const QString &stagingPath, const QString &copyPath, const GuideDownloadLimits &limits,
             GuideCacheBudget &budget, const std::atomic<bool> &cancelled)
        : easy(easy)
        , file(stagingPath)
        , copyPath(copyPath)
        , limits(limits)
        , budget(budget)
        , cancelled(cancelled)
    {
    }

    CURL *easy;
    StagedFile file;
    QString copyPath;
    const GuideDownloadLimits &limits;
    GuideCacheBudget &budget;
    const std::atomic<bool> &cancelled;
    QElapsedTimer started;
    qint64 received = 0;
    qint64 taken = 0;  // from the budget
    bool begun = false;
    bool answered = false;
    Refusal refusal = Refusal::None;
    GuideLook look = GuideLook::NeedMore;
    QByteArray head;  // the first bytes, until they tell whether this is a guide
    GuideValidators validators;

    size_t refuse(Refusal why)
    {
        refusal = why;
        return 0;
    }
};

QByteArray headerValue(QByteArrayView line, QByteArrayView name)
{
    if (line.size() <= name.size() || line.first(name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return {};
    return line.sliced(name.size()).trimmed().toByteArray();
}

size_t onHeader(char *data, size_t size, size_t count, void *context)
{
    auto &transfer = *static_cast<Transfer *>(context);
    const QByteArrayView line(data, qsizetype(size * count));
    transfer.answered = true;
    // Each response of a redirect chain starts anew: only the last one's validators count.
    if (line.startsWith("HTTP/"))
        transfer.validators = {};
    if (const QByteArray tag = headerValue(line, "ETag:"); !tag.isEmpty())
        transfer.validators.entityTag = tag;
    if (const QByteArray date = headerValue(line, "Last-Modified:"); !date.isEmpty())
        transfer.validators.lastModified = date;
    return size * count;
}

size_t onBody(char *data, size_t size, size_t count, void *context)
{
    auto &transfer = *static_cast<Transfer *>(context);
    const QByteArrayView piece(data, qsizetype(size * count));
    // An error's page is no guide, and needs no room: only its status is told.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return transfer.refuse(Refusal::NotSuccess);
    transfer.received += piece.size();
    if (transfer.received > transfer.limits.maxBytes)
        return transfer.refuse(Refusal::TooLarge);
    if (!transfer.budget.take(transfer.copyPath, piece.size()))
        return transfer.refuse(Refusal::CacheFull);
    transfer.taken += piece.size();
    if (transfer.look == GuideLook::NeedMore) {
        transfer.head += piece.first(std::min(piece.size(), GuideLookBytes - transfer.head.size()));
        transfer.look = LookOfGuide(transfer.head, false);
        if (transfer.look == GuideLook::NotGuide)
            return transfer.refuse(Refusal::NotGuide);
    }
    if (!transfer.begun) {
        transfer.begun = true;
        if (!transfer.file.begin())
            return transfer.refuse(Refusal::WriteFailed);
    }
    if (!transfer.file.append(piece))
        return transfer.refuse(Refusal::WriteFailed);
    return piece.size();
}

int onProgress(void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto &transfer = *static_cast<Transfer *>(context);
    if (transfer.cancelled)
        return 1;
    if (!KeepsAverageRate(transfer.received, transfer.started.elapsed(), transfer.limits.minimumRate,
                          transfer.limits.grace.count())) {
        transfer.refusal = Refusal::TooSlow;
        return 1;
    }
    return 0;
}

QString refusalText(const Transfer &transfer, const QString &path)
{
    switch (transfer.refusal) {
    case Refusal::WriteFailed:
        return QCoreApplication::translate("GuideDownload", "the guide could not be written to %1").arg(path);
    case Refusal::TooLarge:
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
    const std::unique_ptr<CURL, void (*)(CURL *)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        result.failure = QCoreApplication::translate("GuideDownload", "no transfer could be made");
        return result;
    }
    CURL *easy = handle.get();
    Transfer transfer(easy, stagingPath, copyPath, limits, budget, cancelled);
    CurlSetup::configure(easy, url);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.deadline.count()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // A body longer than allowed is refused as soon as its length is known.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_slist *headers = nullptr;
    if (!known.entityTag.isEmpty())
        headers = curl_slist_append(headers, ("If-None-Match: " + known.entityTag).constData());
    if (!known.lastModified.isEmpty())
        headers = curl_slist_append(headers, ("If-Modified-Since: " + known.lastModified).constData());
    const std::unique_ptr<curl_slist, void (*)(curl_slist *)> headerList(headers, curl_slist_free_all);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    transfer.started.start();
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.answered = transfer.answered && !cancelled;
    result.validators = transfer.validators;
    const auto failed = [&](const QString &why) {
        budget.giveBack(transfer.taken);
        result.failure = why;
        return result;
    };
    if (cancelled)
        return failed(QCoreApplication::translate("GuideDownload", "cancelled"));
    const bool success = status >= 200 && status <= 299;
    if (status != 304 && !success && (code == CURLE_OK || transfer.refusal == Refusal::NotSuccess))
        return failed(PlainHttpFailure(int(status)));
    if (transfer.refusal != Refusal::None)
        return failed(refusalText(transfer, stagingPath));
    if (code == CURLE_FILESIZE_EXCEEDED) {
        transfer.refusal = Refusal::TooLarge;
        return failed(refusalText(transfer, stagingPath));
    }
    if (code == CURLE_OPERATION_TIMEDOUT && transfer.answered)
        return failed(QCoreApplication::translate("GuideDownload", "the guide did not come whole within %1 s").arg(limits.deadline.count() / 1000.0));
    if (code != CURLE_OK) {
        long systemError = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemError);
        const QString plain = PlainTransferFailure(code, systemError);
        return failed(plain.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : plain);
    }
    if (status == 304) {
        budget.giveBack(transfer.taken);
        result.outcome = GuideDownloadResult::Outcome::NotModified;
        return result;
    }
    if (transfer.look == GuideLook::NeedMore && LookOfGuide(transfer.head, true) != GuideLook::Guide) {
        transfer.refusal = Refusal::NotGuide;
        return failed(refusalText(transfer, stagingPath));
    }
    if (!transfer.file.finish() || !transfer.file.commit()) {
        transfer.refusal = Refusal::WriteFailed;
        return failed(refusalText(transfer, stagingPath));
    }
    result.outcome = GuideDownloadResult::Outcome::Fetched;
    result.bytes = transfer.received;
    return result;
}
