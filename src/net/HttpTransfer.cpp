/*
 * Turns TransferSettings into a libcurl request, runs it, and decides per response head whether to
 * take a body. Each body piece is split into blocks that are checked against cancel, the size
 * limit and the qint32 range, then written to a file or collected in memory. The progress check
 * enforces the average pace. On failure, describeFailure picks a short text from the HTTP status,
 * the size limit and libcurl's code.
 */
#include "HttpTransfer.h"

#include "CurlRequest.h"
#include "SplitHostAndPath.h"
#include "TransferFailure.h"
#include "TransferPace.h"

#include <QCoreApplication>
#include <QUrl>

#include <limits>
#include <optional>

namespace {

// Only a plain host name or address is asked for; anything else (a ":port", a scheme, user
// information, blanks) names no host we could reach on port 80 or 443, so it gets no
// response.
bool isPlainHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    // Only ASCII ranges are tested, so a non-ASCII letter such as 'é' fails as well.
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
    // A NUL would also cut the text short in the C string libcurl reads.
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// Everything the request asks of the server. False when the settings cannot make a safe
// request; libcurl copies the texts, only the header list must outlive the transfer.
// The URL as sent: a whole encoded URL taken as it is, or the catalogue's host and path.
std::optional<QByteArray> requestUrl(const TransferSettings &settings)
{
    if (settings.exactAddress) {
        // StrictMode makes a malformed encoding invalid instead of having it corrected.
        const QUrl url = QUrl::fromEncoded(settings.url.toUtf8(), QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        // With user information rejected, credentials come only from the UserName and Password
        // properties.
        if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty())
            return std::nullopt;
        return url.toEncoded(QUrl::RemoveFragment);
    }
    const HostAndPath address = SplitHostAndPath(settings.url);
    if (!isPlainHost(address.host))
        return std::nullopt;
    // '%' is among the kept characters, so existing escapes pass unchanged: "/a b%20c" becomes
    // "/a%20b%20c". The host is ASCII, so toLatin1 loses nothing.
    return (address.secure ? "https://" : "http://") + address.host.toLatin1()
        + QUrl::toPercentEncoding(address.path.toUtf8(), "/?&=;:@!$'()*+,%[]");
}

bool configureRequest(CurlRequest &request, const TransferSettings &settings)
{
    const QByteArray agent = settings.agent.toUtf8();
    const QByteArray referer = settings.referer.toUtf8();
    const QByteArray userName = settings.userName.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray accept = settings.acceptTypes.toUtf8();
    // All texts are checked before the first header is added, so a rejected request has nothing
    // added.
    if (!isSafeHeaderText(agent) || !isSafeHeaderText(referer) || !isSafeHeaderText(userName)
        || !isSafeHeaderText(password) || !isSafeHeaderText(accept))
        return false;

    request.addHeader("Accept: " + accept);
    for (const QByteArray &line : settings.extraHeaders) {
        // A line without a colon cannot be a header, and it rejects the whole request.
        if (!isSafeHeaderText(line) || !line.contains(':'))
            return false;
        request.addHeader(line);
    }
    if (!settings.useCache) {
        request.addHeader("Cache-Control: no-cache");
        request.addHeader("Pragma: no-cache");
    }
    CURL *handle = request.handle();
    if (!settings.postQuery.isEmpty()) {
        request.addHeader("Content-Type: application/x-www-form-urlencoded");
        // The size is set before the copy, so libcurl copies exactly that many bytes instead of
        // stopping at the first NUL.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(settings.postQuery.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, settings.postQuery.constData());
    }
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    // The component sends its Agent property as it is, and none when it is empty.
    curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.isEmpty() ? nullptr : agent.constData());
    if (!referer.isEmpty())
        curl_easy_setopt(handle, CURLOPT_REFERER, referer.constData());
    if (!userName.isEmpty() || !password.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    }
    // With a stallTimeout of 30, the connection must be made within 30 s, and a rate below
    // stallRate (at least 1 byte/s) held for 30 s ends the transfer.
    if (settings.stallTimeout > 0) {
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(settings.stallTimeout));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, long(qMax(1, settings.stallRate)));
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(settings.stallTimeout));
    }
    // deadline caps the whole transfer, connection included.
    if (settings.deadline > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(settings.deadline));
    // Catches a failed handle and any header that could not be appended.
    return request.isValid();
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
    // A request is built only for an accepted URL; otherwise the same failure text as for a
    // rejected header is given.
    const std::optional<QByteArray> url = requestUrl(m_settings);
    std::optional<CurlRequest> request;
    if (url)
        request.emplace(*url, m_settings.certificateAuthorities);
    if (!request || !configureRequest(*request, m_settings)) {
        m_failure = QCoreApplication::translate("HttpTransfer", "the address or a header cannot be sent");
        return false;
    }
    // A cancel that came before the start ends the transfer without connecting.
    if (m_cancelRequested)
        return false;
    // The clock starts just before the transfer, so the average pace counts from the request.
    m_started.start();
    // The lambdas hold this and request by reference, both alive until perform returns.
    const CURLcode result = request->perform({
        [this, &request](ResponseHead::End end) { return headEnded(end, request->head()); },
        [this](QByteArrayView piece) { return receiveBody(piece); },
        [this] { return keepGoing(); },
    });
    // Closed before the outcome is judged, so the file is complete when it is reported.
    m_file.close();
    // Copied for describeFailure, which runs after the request's head is no longer consulted.
    m_head = request->head();
    if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE)
        m_certificateError = request->libraryText(result);
    // Memory needs at least one byte. A file needs every announced byte: a Content-Length of 500
    // with 500 bytes written succeeds, while 499 fails as incomplete.
    const bool succeeded = result == CURLE_OK && m_bodyStarted
        && (m_target == TransferTarget::Memory ? m_readed != 0 : m_totalSize == m_readed);
    if (!succeeded)
        m_failure = describeFailure(result, request->libraryText(result), request->systemError());
    return succeeded;
}

QString HttpTransfer::describeFailure(CURLcode result, const QString &libraryText, long systemError) const
{
    // A status that is neither success nor redirect wins over every other cause, whatever libcurl
    // returned.
    if (m_head.status() != 0 && !IsSuccessStatus(m_head.status()) && !IsRedirectStatus(m_head.status()))
        return PlainHttpFailure(m_head.status());
    if (m_tooLarge)
        return QCoreApplication::translate("HttpTransfer", "the answer is larger than %1 bytes").arg(m_settings.maxSize);
    // libcurl ended normally but the check in run failed: either nothing was read, or fewer bytes
    // than announced.
    if (result == CURLE_OK)
        return m_readed == 0 ? QCoreApplication::translate("HttpTransfer", "the answer was empty") : QCoreApplication::translate("HttpTransfer", "the answer was incomplete");
    // libcurl words a redirect refused by our rule as a protocol it lacks.
    if (result == CURLE_UNSUPPORTED_PROTOCOL && IsRedirectStatus(m_head.status()))
        return QCoreApplication::translate("HttpTransfer", "the redirect to a plain-text or non-web address was refused");
    // An empty wording falls back to libcurl's text. A short wording is returned while libcurl's
    // detail goes to the log.
    const QString plain = PlainTransferFailure(result, systemError);
    if (plain.isEmpty())
        return libraryText;
    qInfo("%s: %s", qUtf8Printable(m_settings.url), qUtf8Printable(libraryText));
    return plain;
}

bool HttpTransfer::keepGoing() const
{
    if (m_cancelRequested)
        return false;
    // A stallTimeout of 0 disables the pace check entirely.
    if (m_settings.stallTimeout <= 0)
        return true;
    // The grace period is stallTimeout in milliseconds: 30 gives 30000 ms before
    // minimumAverageRate is enforced.
    return KeepsAverageRate(m_readed, m_started.elapsed(), m_settings.minimumAverageRate,
                            qint64(m_settings.stallTimeout) * 1000);
}

bool HttpTransfer::headEnded(ResponseHead::End end, const ResponseHead &head)
{
    if (m_cancelRequested)
        return false;
    switch (end) {
    // Interim and redirect heads are accepted, so libcurl goes on to the next head.
    case ResponseHead::End::Interim:
    case ResponseHead::End::Redirect:
        return true;
    case ResponseHead::End::Body:
        // Only the final head may open a body.
        return beginBody(head.contentLength());
    case ResponseHead::End::Refused:
        return false;
    }
    return false;
}

bool HttpTransfer::beginBody(std::optional<qint32> length)
{
    if (length) {
        // Checked before the file is opened, so an oversized answer never truncates an existing
        // file.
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
        // The file is truncated only once a body has been accepted.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
    }
    m_bodyStarted = true;
    return true;
}

bool HttpTransfer::receiveBody(QByteArrayView bytes)
{
    // Body data that arrives without an accepted head ends the transfer.
    if (!m_bodyStarted)
        return false;
    // A piece of two and a half blocks is delivered as two full blocks and a half one, each
    // checked on its own.
    for (qsizetype offset = 0; offset < bytes.size(); offset += BlockSize) {
        if (!deliverBlock(bytes.sliced(offset, qMin(BlockSize, bytes.size() - offset))))
            return false;
    }
    return true;
}

bool HttpTransfer::deliverBlock(QByteArrayView block)
{
    // Written as a subtraction so the sum never overflows: with m_readed at the qint32 maximum
    // minus 10, a block of 20 fails.
    if (m_cancelRequested || block.size() > std::numeric_limits<qint32>::max() - m_readed)
        return false;
    // With maxSize 1000 and 900 bytes read, a block of 200 gives 1100 and fails before any of it
    // is stored.
    if (m_settings.maxSize > 0 && m_readed + block.size() > m_settings.maxSize) {
        m_tooLarge = true;
        return false;
    }
    if (m_target == TransferTarget::File) {
        // A short write ends the transfer.
        if (m_file.write(block.data(), block.size()) != block.size())
            return false;
    } else {
        m_body.append(block);
    }
    m_readed += qint32(block.size());
    // Reported after each block with running totals; m_totalSize stays 0 when no length was
    // announced.
    if (m_reportProgress)
        m_reportProgress(m_totalSize, m_readed);
    return true;
}
