#pragma once

#include <QByteArray>

// Whoever wants the bytes of a live stream as they come from the station, such as the
// recorder: the sound only, the stream's metadata already taken out. The calls come in order,
// on the connection's worker thread, or, for a stream kept to be paused and moved in
// (KeptStream), as libmpv reads it; an implementation must not block them for long and must not
// touch widgets.
class LiveStreamTap
{
public:
    virtual ~LiveStreamTap() = default;

    // The station answered; its content type as sent ("audio/mpeg", "audio/aacp", ...) and
    // its icy-name, when it sent one.
    virtual void streamOpened(const QByteArray &contentType, const QByteArray &stationName) = 0;
    // Sound bytes exactly as received, in order, without metadata blocks.
    virtual void soundReceived(const QByteArray &bytes) = 0;
    // The stream sent a title (its bytes as sent; an empty title is one too).
    virtual void titleReceived(const QByteArray &title) = 0;
    // The connection dropped and is being got back: the stream goes on, nothing is cut.
    virtual void streamInterrupted() = 0;
    // The listener moved in what is kept of the stream: the sound after this does not follow
    // the sound before it.
    virtual void streamMoved() {}
    // The stream is over for this station: stopped, replaced by another one, or ended for good.
    virtual void streamClosed() = 0;
};
