#pragma once

#include "CurlSetup.h"
#include "ResponseHead.h"
#include "TransferSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <functional>
#include <optional>

// One HTTP/1.0 request on port 80, or over TLS on port 443 for an https address, through
// libcurl's easy interface, run to its end on the calling thread. Redirects are followed
// (at most MaxRedirects, never from https to http). The response body goes to a file or to
// memory in blocks of at most BlockSize bytes, each reported as it arrives.
//
// The outcome rule: a transfer succeeds only when a response with a 2xx status arrived and
// the announced Content-Length equals the bytes received (in memory: when anything was
// received). A response without a readable length fails at once when binary data was asked
// for, before any file is created; a request that gets no response creates no file. A body
// longer than the settings' maxSize, or one that arrives slower than their minimum average
// rate or after their deadline, fails.
class HttpTransfer
{
public:
    static constexpr qsizetype BlockSize = 1025;
    static constexpr int MaxRedirects = CurlSetup::MaxRedirects;
    using ProgressReport = std::function<void(qint32 totalSize, qint32 readed)>;

    HttpTransfer(const TransferSettings &settings, TransferTarget target, const std::atomic<bool> &cancelRequested,
                 ProgressReport reportProgress);

    // Call once on the GUI thread before the first transfer starts on any thread.
    static void InitialiseLibrary();

    bool run();

    qint32 totalSize() const { return m_totalSize; }
    qint32 readed() const { return m_readed; }
    // Why the server's certificate was refused; empty when the transfer did not fail so.
    const QString &certificateError() const { return m_certificateError; }
    // Whether the body was refused for being longer than the settings' maxSize.
    bool tooLarge() const { return m_tooLarge; }
    QByteArray takeBody() { return std::move(m_body); }
    // The status of the last response head, 0 when none came: a 304 after a conditional
    // request is a failed transfer whose status says that the copy at hand is still good.
    int status() const { return m_head.status(); }
    // The validators of the last response, for the next conditional request.
    const QByteArray &entityTag() const { return m_head.entityTag(); }
    const QByteArray &lastModified() const { return m_head.lastModified(); }
    // Why run() failed, in a few words ("HTTP 500", "Connection refused"); empty otherwise.
    const QString &failure() const { return m_failure; }

private:
    bool keepGoing() const;
    bool headEnded(ResponseHead::End end, const ResponseHead &head);
    bool beginBody(std::optional<qint32> length);
    bool receiveBody(QByteArrayView bytes);
    bool deliverBlock(QByteArrayView block);
    QString describeFailure(CURLcode result, const QString &libraryText, long systemError) const;

    const TransferSettings &m_settings;
    const TransferTarget m_target;
    const std::atomic<bool> &m_cancelRequested;
    const ProgressReport m_reportProgress;

    QElapsedTimer m_started;
    // The last response's head, once the transfer ended.
    ResponseHead m_head;
    bool m_bodyStarted = false;
    qint32 m_totalSize = 0;
    qint32 m_readed = 0;
    QFile m_file;
    QByteArray m_body;
    QString m_certificateError;
    bool m_tooLarge = false;
    QString m_failure;
};
