#pragma once

#include "ResponseHead.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <curl/curl.h>

#include <functional>
#include <memory>

// One request through libcurl's easy interface, run to its end on the calling thread: the
// options every request of the player shares (CurlSetup) and its User-Agent, the heads of the
// responses read line by line through ResponseHead, the body handed on piece by piece, and a
// check that may end the transfer between pieces. The catalogue and directory fetch, the logos
// and the guides each add only what is their own.
class CurlRequest
{
public:
    struct Handlers {
        // A response head has ended; false ends the transfer. Unset: every head is taken.
        std::function<bool(ResponseHead::End end)> headEnded;
        // A piece of the body; false ends the transfer.
        std::function<bool(QByteArrayView piece)> body;
        // Asked whenever libcurl reports progress, which it does regularly even while the
        // connection is silent: the place where a cancel or a pace too slow is noticed in
        // time. False ends the transfer. Unset: it goes on.
        std::function<bool()> keepGoing;
    };

    // The request of an absolute http or https address; certificates are checked against the
    // given authorities' file, or the system's when none is given.
    explicit CurlRequest(const QByteArray &url, const QString &certificateAuthorities = {});
    ~CurlRequest();

    // False when libcurl could not make a transfer, or a header could not be kept.
    bool isValid() const { return m_handle && m_headersKept; }
    // The handle, for the options of one kind of request. libcurl copies every text.
    CURL *handle() const { return m_handle.get(); }
    void addHeader(const QByteArray &line);
    // Runs the transfer to its end.
    CURLcode perform(Handlers handlers);

    const ResponseHead &head() const { return m_head; }
    // Whether any line of a response head came.
    bool answered() const { return m_answered; }
    // The system's error number of the failed connection, 0 when none.
    long systemError() const;
    // libcurl's own words for a failure of the transfer.
    QString libraryText(CURLcode code) const;

private:
    static size_t onHeaderLine(char *data, size_t size, size_t count, void *request);
    static size_t onBody(char *data, size_t size, size_t count, void *request);
    static int onProgress(void *request, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    std::unique_ptr<CURL, void (*)(CURL *)> m_handle;
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> m_headers;
    bool m_headersKept = true;
    Handlers m_handlers;
    ResponseHead m_head;
    bool m_answered = false;
    char m_errorText[CURL_ERROR_SIZE] = {};
};
