#include "LogoDownload.h"

#include "CurlSetup.h"
#include "LogoImage.h"
#include "UserAgent.h"

#include <memory>

namespace {

struct Transfer {
    QByteArray bytes;
    bool tooLarge = false;
    const std::atomic<bool> *cancelled = nullptr;
};

size_t keep(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t length = size * count;
    if (transfer->bytes.size() + qint64(length) > MaxLogoBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->bytes.append(data, qsizetype(length));
    return length;
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer *>(user)->cancelled->load() ? 1 : 0;
}

} // namespace

LogoDownload DownloadLogo(const QByteArray &link, const QByteArray &referrer, const std::atomic<bool> &cancelled,
                          const QByteArray &userAgent)
{
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle)
        return {};
    Transfer transfer;
    transfer.cancelled = &cancelled;
    CURL *easy = handle.get();
    CurlSetup::configure(easy, link);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, LogoDownload::TimeLimitSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxLogoBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    if (!referrer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, referrer.constData());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.isEmpty() ? UserAgent() : userAgent.constData());
    if (curl_easy_perform(easy) != CURLE_OK)
        return {};
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300 || transfer.tooLarge)
        return {};
    return {std::move(transfer.bytes), true};
}
