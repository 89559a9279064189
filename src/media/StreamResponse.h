#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What a station's server says of its stream, as the player cares for it.
struct StationInfo {
    QByteArray name;     // icy-name
    QByteArray genre;    // icy-genre
    QByteArray url;      // icy-url
    QByteArray bitrate;  // icy-br, kilobits per second as sent
};

// The head of the response to a stream request, line by line as libcurl hands them over,
// the heads of redirects included (each status line starts the head afresh). It tells whether
// the response is a live stream for the player's own connection, or something libmpv's network
// reads better itself: a file of known length, a playlist, an HLS or DASH manifest, a page.
class StreamResponse
{
public:
    enum class Kind {
        Pending,   // the head is not complete, or a redirect is being followed
        Live,      // a stream without a length: the player's connection reads it
        HandOver,  // a file, a playlist or a page: libmpv's network opens the link itself
        Refused,   // an HTTP error status
    };

    // Takes one header line, line break included or not; returns the kind once the final head
    // is complete, Pending before.
    Kind addLine(QByteArrayView line);

    Kind kind() const { return m_kind; }
    int status() const { return m_status; }
    // "HTTP error 404 Not Found", the way libmpv's network names an error status.
    QString refusal() const;
    const QByteArray &contentType() const { return m_contentType; }
    qint64 metaInterval() const { return m_metaInterval; }
    const StationInfo &station() const { return m_station; }
    // The server said it sends a live stream: an ICY status line, ICY or Icecast headers, or
    // a content type that only endless streams have. A plain file server's audio without a
    // length says nothing either way.
    bool declaresLive() const { return m_declaresLive; }

private:
    void decide();

    Kind m_kind = Kind::Pending;
    bool m_inHead = false;
    int m_status = 0;
    QByteArray m_reason;
    std::optional<qint64> m_contentLength;
    QByteArray m_contentType;
    qint64 m_metaInterval = 0;
    StationInfo m_station;
    bool m_declaresLive = false;
};
