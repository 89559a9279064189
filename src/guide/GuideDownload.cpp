#include "GuideDownload.h"

#include "CurlSetup.h"
#include "WholeFile.h"

#include <QList>

#include <memory>

namespace {

// No byte for this long: the server is gone.
constexpr long StallSeconds = 30;
constexpr long ConnectSeconds = 20;

struct Transfer {
    StagedFile file;
    qint64 maxBytes;
    const std::atomic<bool> &cancelled;
    qint64 received = 0;
    bool begun = false;
    bool writeFailed = false;
    GuideValidators validators;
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
    const qint64 bytes = qint64(size * count);
    transfer.received += bytes;
    if (transfer.received > transfer.maxBytes)
        return 0;
    if (!transfer.begun) {
        transfer.begun = true;
        if (!transfer.file.begin()) {
            transfer.writeFailed = true;
            return 0;
        }
    }
    if (!transfer.file.append(QByteArrayView(data, bytes))) {
        transfer.writeFailed = true;
        return 0;
    }
    return size * count;
}

int onProgress(void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer *>(context)->cancelled ? 1 : 0;
}

GuideDownloadResult failed(const QString &why)
{
    GuideDownloadResult result;
    result.failure = why;
    return result;
}

} // namespace

GuideDownloadResult DownloadGuide(const QByteArray &url, const QString &path, const GuideValidators &known,
                                  qint64 maxBytes, const std::atomic<bool> &cancelled)
{
    const std::unique_ptr<CURL, void (*)(CURL *)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle)
        return failed(QStringLiteral("no transfer could be made"));
    Transfer transfer{StagedFile(path), maxBytes, cancelled, 0, false, false, {}};
    CURL *easy = handle.get();
    CurlSetup::configure(easy, url);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "QuilloVela/" QUILLO_VERSION);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // A body longer than allowed is refused as soon as its length is known.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_slist *headers = nullptr;
    if (!known.entityTag.isEmpty())
        headers = curl_slist_append(headers, ("If-None-Match: " + known.entityTag).constData());
    if (!known.lastModified.isEmpty())
        headers = curl_slist_append(headers, ("If-Modified-Since: " + known.lastModified).constData());
    const std::unique_ptr<curl_slist, void (*)(curl_slist *)> headerList(headers, curl_slist_free_all);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (cancelled)
        return failed(QStringLiteral("cancelled"));
    if (transfer.writeFailed)
        return failed(QStringLiteral("the guide could not be written to %1").arg(path));
    if (transfer.received > maxBytes || code == CURLE_FILESIZE_EXCEEDED)
        return failed(QStringLiteral("the guide is larger than %1 MiB").arg(maxBytes >> 20));
    if (code != CURLE_OK)
        return failed(QString::fromUtf8(curl_easy_strerror(code)));
    GuideDownloadResult result;
    result.validators = transfer.validators;
    if (status == 304) {
        result.outcome = GuideDownloadResult::Outcome::NotModified;
        return result;
    }
    if (status < 200 || status > 299)
        return failed(QStringLiteral("HTTP %1").arg(status));
    if (!transfer.begun && !transfer.file.begin())
        return failed(QStringLiteral("the guide could not be written to %1").arg(path));
    if (!transfer.file.finish() || !transfer.file.commit())
        return failed(QStringLiteral("the guide could not be written to %1").arg(path));
    result.outcome = GuideDownloadResult::Outcome::Fetched;
    return result;
}
