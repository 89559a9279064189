/*
 * Wraps one libcurl easy handle whose callbacks forward header lines to ResponseHead, body pieces
 * and progress ticks to the Handlers that perform installs. The static callbacks find the object
 * through the data pointer libcurl hands back. libcurl keeps `this` and the address of
 * m_errorText, so the object stays where it was built for as long as the handle lives.
 */
#include "CurlRequest.h"

#include "CurlSetup.h"
#include "UserAgent.h"

CurlRequest::CurlRequest(const QByteArray &url, const QString &certificateAuthorities)
    : m_handle(curl_easy_init(), curl_easy_cleanup)
    , m_headers(nullptr, curl_slist_free_all)
{
    CURL *easy = m_handle.get();
    // When libcurl cannot make a handle, no option is set and isValid reports false.
    if (!easy)
        return;
    CurlSetup::configure(easy, url, certificateAuthorities);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent());
    // libcurl writes a detailed message here on a failure; libraryText prefers it over the generic
    // text for the code.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlRequest::onHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlRequest::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Progress callbacks are off by default; without this onProgress never runs and keepGoing is
    // never asked.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlRequest::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
}

CurlRequest::~CurlRequest() = default;

void CurlRequest::addHeader(const QByteArray &line)
{
    curl_slist *extended = curl_slist_append(m_headers.get(), line.constData());
    // On failure the old list is left intact and still owned, and isValid turns false.
    if (!extended) {
        m_headersKept = false;
        return;
    }
    (void)m_headers.release();
    m_headers.reset(extended);
    // Set again each time, since adding the first header turns a null list into a real one.
    curl_easy_setopt(m_handle.get(), CURLOPT_HTTPHEADER, extended);
}

CURLcode CurlRequest::perform(Handlers handlers)
{
    // Stored before the transfer because the callbacks read them during curl_easy_perform.
    m_handlers = std::move(handlers);
    return curl_easy_perform(m_handle.get());
}

long CurlRequest::systemError() const
{
    long error = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_OS_ERRNO, &error);
    return error;
}

QString CurlRequest::libraryText(CURLcode code) const
{
    return QString::fromUtf8(*m_errorText ? m_errorText : curl_easy_strerror(code));
}

size_t CurlRequest::onHeaderLine(char *data, size_t size, size_t count, void *request)
{
    auto &self = *static_cast<CurlRequest *>(request);
    const size_t length = size * count;
    // Any header line counts, including those of interim and redirect responses.
    self.m_answered = true;
    const std::optional<ResponseHead::End> end = self.m_head.addLine(QByteArrayView(data, qsizetype(length)));
    // Returning a count other than length makes libcurl abort the transfer.
    if (end && self.m_handlers.headEnded && !self.m_handlers.headEnded(*end))
        return 0;
    return length;
}

size_t CurlRequest::onBody(char *data, size_t size, size_t count, void *request)
{
    auto &self = *static_cast<CurlRequest *>(request);
    const size_t length = size * count;
    // Unlike the other handlers, body is called without a check, so perform needs it set.
    return self.m_handlers.body(QByteArrayView(data, qsizetype(length))) ? length : 0;
}

int CurlRequest::onProgress(void *request, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto &self = *static_cast<CurlRequest *>(request);
    // A nonzero return aborts the transfer; an unset keepGoing lets it continue.
    return !self.m_handlers.keepGoing || self.m_handlers.keepGoing() ? 0 : 1;
}
