/*
 * Fetches one logo through a blocking libcurl request that is bounded in time and size. The bytes
 * are returned with ok set only when the transfer ends cleanly with a 2xx status.
 */
#include "LogoDownload.h"

#include "CurlRequest.h"
#include "LogoImage.h"

LogoDownload DownloadLogo(const QByteArray &link, const QByteArray &referrer, const std::atomic<bool> &cancelled,
                          const QByteArray &userAgent)
{
    CurlRequest request(link);
    if (!request.isValid())
        return {};
    CURL *easy = request.handle();
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, LogoDownload::TimeLimitSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxLogoBytes));
    if (!referrer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, referrer.constData());
    if (!userAgent.isEmpty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.constData());
    QByteArray bytes;
    bool tooLarge = false;
    const CURLcode code = request.perform({
        {},
        [&](QByteArrayView piece) {
            // Returning false from the write callback stops the transfer as soon as the bytes
            // would pass MaxLogoBytes.
            tooLarge = bytes.size() + piece.size() > MaxLogoBytes;
            if (!tooLarge)
                bytes.append(piece);
            return !tooLarge;
        },
        [&cancelled] { return !cancelled; },
    });
    if (code != CURLE_OK || !IsSuccessStatus(request.head().status()) || tooLarge)
        return {};
    return {std::move(bytes), true};
}
