#pragma once

// The one request of a LiveConnection and its response, on the connection's worker thread:
// what libcurl hands over, read as it comes. Only LiveConnection's own files include it.
#include "IcyReader.h"
#include "LiveConnection.h"
#include "StreamResponse.h"

#include <QElapsedTimer>

#include <curl/curl.h>

#include <chrono>
#include <optional>

struct LiveConnection::Transfer {
    using Clock = std::chrono::steady_clock;

    LiveConnection *connection = nullptr;
    bool first = false;
    StreamResponse response;
    std::optional<IcyReader> icy;
    bool answered = false;  // the response is a live stream
    bool handedOver = false;
    bool formatChanged = false;  // a response after a drop is in another format than the first
    bool soundCame = false;
    bool madeAhead = false;  // the connection waited for its play before the request
    bool paused = false;     // a station kept ready waits for real time to catch up
    QElapsedTimer soundSince;
    Clock::time_point lastByte = Clock::now();
    std::optional<Clock::time_point> requestSent;  // the first request of the transfer
    qsizetype headBytes = 0;
    bool headTooLarge = false;

    void noteByte() { lastByte = Clock::now(); }

    // Every header line counts towards the stall clock, so the head needs a clock of its own.
    bool headOverdue() const
    {
        return requestSent && response.kind() == StreamResponse::Kind::Pending
            && Clock::now() - *requestSent >= std::chrono::milliseconds(HeadDeadlineMs);
    }

    // libcurl calls it once connected, TLS done, before the request: a warm connection waits
    // here for its play.
    static int beforeRequest(void *self, char *, char *, int, int)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        transfer.madeAhead = !transfer.connection->isReleased();
        if (!transfer.connection->waitUntilReleased())
            return CURL_PREREQFUNC_ABORT;
        transfer.noteByte();
        if (!transfer.requestSent)
            transfer.requestSent = Clock::now();
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        transfer.noteByte();
        const size_t length = size * count;
        transfer.headBytes += qsizetype(length);
        if (transfer.headBytes > MaxHeadBytes) {
            transfer.headTooLarge = true;
            return 0;
        }
        return transfer.takeHeaderLine(QByteArrayView(data, qsizetype(length))) ? length : 0;
    }

    // The bytes of a pause are handed over again when the transfer goes on.
    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        auto &transfer = *static_cast<Transfer *>(self);
        if (transfer.connection->readAheadWaitMs() > 0) {
            transfer.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        transfer.noteByte();
        const size_t length = size * count;
        return transfer.takeBody(QByteArrayView(data, qsizetype(length))) ? length : 0;
    }

    bool takeHeaderLine(QByteArrayView line)
    {
        if (connection->isCancelled())
            return false;
        switch (response.addLine(line)) {
        case StreamResponse::Kind::Pending:
            return true;
        case StreamResponse::Kind::Live:
            if (!first && connection->changesFormat(response)) {
                formatChanged = true;
                return false;
            }
            answered = true;
            icy.emplace(response.metaInterval());
            if (first)
                connection->answer(response);
            return true;
        case StreamResponse::Kind::HandOver:
            handedOver = first;
            if (first) {
                std::lock_guard lock(connection->m_mutex);
                connection->m_response = response;
            }
            return false;
        case StreamResponse::Kind::Refused:
            return false;
        }
        return false;
    }

    bool takeBody(QByteArrayView bytes)
    {
        if (!answered || connection->isCancelled())
            return false;
        icy->read(bytes, [this](QByteArrayView sound) { takeSound(sound); },
                  [this](const QByteArray &block) {
                      if (const std::optional<QByteArray> title = IcyReader::streamTitle(block))
                          connection->deliverTitle(*title);
                  });
        return !connection->isCancelled();
    }

    void takeSound(QByteArrayView sound)
    {
        if (!soundCame) {
            soundCame = true;
            soundSince.start();
            if (!first)
                connection->tell({.kind = Event::Kind::Resumed});
        }
        connection->deliverSound(sound.toByteArray());
        noteByte();
    }
};
