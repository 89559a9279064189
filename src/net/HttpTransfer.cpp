#include "HttpTransfer.h"

#include "CurlSetup.h"
#include "ResponseHead.h"
#include "SplitHostAndPath.h"
#include "TransferFailure.h"
#include "TransferPace.h"

#include <QCoreApplication>
#include <QUrl>

#include <limits>
#include <memory>

namespace {

struct EasyHandleDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// Only a plain host name or address is asked for; anything else (a ":port", a scheme, user
// information, blanks) names no host we could reach on port 80 or 443, so it gets no
// response.
bool isPlainHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'.' || c == u'-' || c == u'_';
        if (!allowed)
            return false;
    }
    return true;
}

// Header texts come from properties; a line break in one would smuggle in headers of its own.
bool isSafeHeaderText(const QByteArray &text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

bool append(HeaderList &list, const QByteArray &line)
{
    curl_slist *extended = curl_slist_append(list.get(), line.constData());
    if (!extended)
        return false;
    (void)list.release();
    list.reset(extended);
    return true;
}

// Everything the request asks of the server. False when the settings cannot make a safe
// request; libcurl copies the texts, only the header list must outlive the transfer.
// The URL as sent: a whole encoded URL taken as it is, or the catalogue's host and path.
std::optional<QByteArray> requestUrl(const TransferSettings &settings)
{
    if (settings.exactAddress) {
        const QUrl url = QUrl::fromEncoded(settings.url.toUtf8(), QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty())
            return std::nullopt;
        return url.toEncoded(QUrl::RemoveFragment);
    }
    const HostAndPath address = SplitHostAndPath(settings.url);
    if (!isPlainHost(address.host))
        return std::nullopt;
    return (address.secure ? "https://" : "http://") + address.host.toLatin1()
        + QUrl::toPercentEncoding(address.path.toUtf8(), "/?&=;:@!$'()*+,%[]");
}

bool configureRequest(CURL *handle, const TransferSettings &settings, HeaderList &headers)
{
    const std::optional<QByteArray> url = requestUrl(settings);
    const QByteArray agent = settings.agent.toUtf8();
    const QByteArray referer = settings.referer.toUtf8();
    const QByteArray userName = settings.userName.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray accept = settings.acceptTypes.toUtf8();
    if (!url || !isSafeHeaderText(agent) || !isSafeHeaderText(referer)
        || !isSafeHeaderText(userName) || !isSafeHeaderText(password) || !isSafeHeaderText(accept))
        return false;

    if (!append(headers, "Accept: " + accept))
        return false;
    for (const QByteArray &line : settings.extraHeaders) {
        if (!isSafeHeaderText(line) || !line.contains(':') || !append(headers, line))
            return false;
    }
    if (!settings.useCache && !(append(headers, "Cache-Control: no-cache") && append(headers, "Pragma: no-cache")))
        return false;
    if (!settings.postQuery.isEmpty()) {
        if (!append(headers, "Content-Type: application/x-www-form-urlencoded"))
            return false;
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(settings.postQuery.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, settings.postQuery.constData());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    CurlSetup::configure(handle, *url, settings.certificateAuthorities);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    if (!agent.isEmpty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.constData());
    if (!referer.isEmpty())
        curl_easy_setopt(handle, CURLOPT_REFERER, referer.constData());
    if (!userName.isEmpty() || !password.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    if (settings.stallTimeout > 0) {
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(settings.stallTimeout));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, long(qMax(1, settings.stallRate)));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(settings.stallTimeout));
    }
    if (settings.deadline > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(settings.deadline));
    return true;
}

} // namespace

HttpTransfer::HttpTransfer(const TransferSettings &settings, TransferTarget target,
                           const std::atomic<bool> &cancelRequested, ProgressReport reportProgress)
    : m_settings(settings)
    , m_target(target)
    , m_cancelRequested(cancelRequested)
    , m_reportProgress(std::move(reportProgress))
{
}

void HttpTransfer::InitialiseLibrary()
{
    CurlSetup::initialiseLibrary();
}

bool HttpTransfer::run()
{
    EasyHandle curl(curl_easy_init());
    HeaderList headers;
    if (!curl || !configureRequest(curl.get(), m_settings, headers)) {
        m_failure = QCoreApplication::translate("HttpTransfer", "the address or a header cannot be sent");
        return false;
    }
    CURL *handle = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::headerCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::writeCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // The progress function is libcurl's one regular call-back while a connection is
    // silent, which makes it the place where a cancel request is noticed in time.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::progressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);

    if (m_cancelRequested)
        return false;
    m_started.start();
    const CURLcode result = curl_easy_perform(handle);
    m_file.close();
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE)
        m_certificateError = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(result));
    const bool succeeded = result == CURLE_OK && m_bodyStarted
        && (m_target == TransferTarget::Memory ? m_readed != 0 : m_totalSize == m_readed);
    long systemError = 0;
    curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &systemError);
    if (!succeeded)
        m_failure = describeFailure(result, errorText, systemError);
    return succeeded;
}

QString HttpTransfer::describeFailure(int result, const char *errorText, long systemError) const
{
    if (m_head.status() != 0 && !IsSuccessStatus(m_head.status()) && !IsRedirectStatus(m_head.status()))
        return PlainHttpFailure(m_head.status());
    if (m_tooLarge)
        return QCoreApplication::translate("HttpTransfer", "the answer is larger than %1 bytes").arg(m_settings.maxSize);
    if (result == CURLE_OK)
        return m_readed == 0 ? QCoreApplication::translate("HttpTransfer", "the answer was empty") : QCoreApplication::translate("HttpTransfer", "the answer was incomplete");
    // libcurl words a redirect refused by our rule as a protocol it lacks.
    if (result == CURLE_UNSUPPORTED_PROTOCOL && IsRedirectStatus(m_head.status()))
        return QCoreApplication::translate("HttpTransfer", "the redirect to a plain-text or non-web address was refused");
    const QString libraryText = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(CURLcode(result)));
    const QString plain = PlainTransferFailure(CURLcode(result), systemError);
    if (plain.isEmpty())
        return libraryText;
    qInfo("%s: %s", qUtf8Printable(m_settings.url), qUtf8Printable(libraryText));
    return plain;
}

size_t HttpTransfer::headerCallback(char *data, size_t size, size_t count, void *transfer)
{
    const size_t length = size * count;
    return static_cast<HttpTransfer *>(transfer)->receiveHeaderLine(QByteArrayView(data, qsizetype(length)))
        ? length
        : 0;
}

size_t HttpTransfer::writeCallback(char *data, size_t size, size_t count, void *transfer)
{
    const size_t length = size * count;
    return static_cast<HttpTransfer *>(transfer)->receiveBody(QByteArrayView(data, qsizetype(length))) ? length : 0;
}

int HttpTransfer::progressCallback(void *transfer, qint64, qint64, qint64, qint64)
{
    return static_cast<HttpTransfer *>(transfer)->keepGoing() ? 0 : 1;
}

bool HttpTransfer::keepGoing() const
{
    if (m_cancelRequested)
        return false;
    if (m_settings.stallTimeout <= 0)
        return true;
    return KeepsAverageRate(m_readed, m_started.elapsed(), m_settings.minimumAverageRate,
                            qint64(m_settings.stallTimeout) * 1000);
}

bool HttpTransfer::receiveHeaderLine(QByteArrayView line)
{
    if (m_cancelRequested)
        return false;
    switch (m_head.addLine(line).value_or(ResponseHead::End::Interim)) {
    case ResponseHead::End::Interim:
    case ResponseHead::End::Redirect:
        return true;
    case ResponseHead::End::Body:
        return beginBody();
    case ResponseHead::End::Refused:
        return false;
    }
    return false;
}

bool HttpTransfer::beginBody()
{
    if (const std::optional<qint32> length = m_head.contentLength()) {
        if (m_settings.maxSize > 0 && *length > m_settings.maxSize) {
            m_tooLarge = true;
            return false;
        }
        m_totalSize = *length;
    } else if (m_settings.binaryData) {
        return false;
    }
    if (m_target == TransferTarget::File) {
        m_file.setFileName(m_settings.fileName);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
    }
    m_bodyStarted = true;
    return true;
}

bool HttpTransfer::receiveBody(QByteArrayView bytes)
{
    if (!m_bodyStarted)
        return false;
    for (qsizetype offset = 0; offset < bytes.size(); offset += BlockSize) {
        if (!deliverBlock(bytes.sliced(offset, qMin(BlockSize, bytes.size() - offset))))
            return false;
    }
    return true;
}

bool HttpTransfer::deliverBlock(QByteArrayView block)
{
    if (m_cancelRequested || block.size() > std::numeric_limits<qint32>::max() - m_readed)
        return false;
    if (m_settings.maxSize > 0 && m_readed + block.size() > m_settings.maxSize) {
        m_tooLarge = true;
        return false;
    }
    if (m_target == TransferTarget::File) {
        if (m_file.write(block.data(), block.size()) != block.size())
            return false;
    } else {
        m_body.append(block);
    }
    m_readed += qint32(block.size());
    if (m_reportProgress)
        m_reportProgress(m_totalSize, m_readed);
    return true;
}
