// How the player's own connection makes one request with libcurl and reads its response.
#include "LiveTransfer.h"

#include "CurlSetup.h"
#include "TransferFailure.h"
#include "UserAgent.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

constexpr long ConnectTimeoutSeconds = 10;
constexpr int PollMs = 100;

struct CurlList {
    curl_slist *list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void append(const char *line) { list = curl_slist_append(list, line); }
};

} // namespace

// Runs one request to its end; returns why it ended, or nothing when the server ended a live
// response itself.
QString LiveConnection::transfer(Transfer &result)
{
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        return QCoreApplication::translate("LiveTransfer", "Cannot open a connection");
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CurlList headers;
    headers.append("Icy-MetaData: 1");
    CurlList icyStatus;
    icyStatus.append("ICY 200 OK");
    CurlSetup::configure(easy, m_url);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(easy, CURLOPT_HTTP200ALIASES, icyStatus.list);
    curl_easy_setopt(easy, CURLOPT_USERAGENT,
                     m_headers.userAgent.isEmpty() ? UserAgent() : m_headers.userAgent.constData());
    if (!m_headers.referrer.isEmpty())
        curl_easy_setopt(easy, CURLOPT_REFERER, m_headers.referrer.constData());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    // A dropped stream is asked for again on a new connection, never on one the server may
    // have half closed.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::beforeRequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &result);
    curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(m_mutex);
        m_multi = multi;
    }

    std::optional<CURLcode> done;
    bool stalled = false;
    bool headLate = false;
    while (!done && !isCancelled()) {
        // Nothing is asked of the server while paused, so the stall clock starts again here.
        if (result.paused && readAheadWaitMs() == 0) {
            result.paused = false;
            result.noteByte();
            curl_easy_pause(easy, CURLPAUSE_CONT);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                done = message->data.result;
        }
        if (done)
            break;
        if (!result.paused && Transfer::Clock::now() - result.lastByte >= std::chrono::milliseconds(StallMs)) {
            stalled = true;
            break;
        }
        if (result.headOverdue()) {
            headLate = true;
            break;
        }
        // A paused transfer looks again once its wait is over.
        const qint64 waitMs = result.paused ? std::clamp<qint64>(readAheadWaitMs(), 1, PollMs) : PollMs;
        curl_multi_poll(multi, nullptr, 0, int(waitMs), nullptr);
    }
    long osError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    {
        std::lock_guard lock(m_mutex);
        m_multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);

    if (stalled)
        return QCoreApplication::translate("LiveTransfer", "The station sent nothing for %1 s").arg(StallMs / 1000);
    if (headLate)
        return QCoreApplication::translate("LiveTransfer", "The station did not answer within %1 s").arg(HeadDeadlineMs / 1000);
    if (result.headTooLarge)
        return QCoreApplication::translate("LiveTransfer", "The station's answer has over %1 KiB of headers").arg(MaxHeadBytes / 1024);
    if (result.response.kind() == StreamResponse::Kind::Refused || (done == CURLE_OK && !result.answered && result.response.status() != 0))
        return inPlainWords(result.response.refusal(), PlainHttpFailure(result.response.status()));
    if (done == CURLE_OK)
        return result.answered ? QString() : QCoreApplication::translate("LiveTransfer", "The station sent no stream");
    if (result.handedOver || !result.answered) {
        if (result.response.kind() == StreamResponse::Kind::HandOver)
            return QCoreApplication::translate("LiveTransfer", "The station sent no stream");
    }
    QString text = QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(done.value_or(CURLE_OK)));
    const QString system = osError != 0 ? QString::fromLocal8Bit(std::strerror(int(osError))) : QString();
    if (!system.isEmpty() && !text.contains(system))
        text += QStringLiteral(" (") + system + QLatin1Char(')');
    return inPlainWords(text, PlainTransferFailure(done.value_or(CURLE_OK), osError));
}

// What the status line says of a failed request; the library's own words, which name the
// host and port, go to the log beside it.
QString LiveConnection::inPlainWords(const QString &libraryText, const QString &plain) const
{
    if (plain.isEmpty())
        return libraryText;
    qInfo("%s: %s", m_url.constData(), qUtf8Printable(libraryText));
    return plain.front().toUpper() + plain.sliced(1);
}
