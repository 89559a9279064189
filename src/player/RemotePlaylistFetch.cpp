/*
 * Fetches one playlist link at a time through PlaylistFetch and reads it. start keeps the link and
 * format and fetches with the 1 MiB bound and the set deadline. The fetched text goes through
 * ReadPlaylistText and comes out as read. A timeout, an untrusted server, an error or an over-long
 * answer comes out as a failed sentence for that link.
 */
#include "RemotePlaylistFetch.h"

#include <QUrl>

RemotePlaylistFetch::RemotePlaylistFetch(QObject *parent)
    : QObject(parent)
{
    connect(&m_fetch, &PlaylistFetch::fetched, this, &RemotePlaylistFetch::readText);
    // tooLarge carries no reason, so it is reported as an Error, whose sentence names the 1 MiB
    // bound.
    connect(&m_fetch, &PlaylistFetch::tooLarge, this, [this] { reportFailure(PlaylistFetch::Failure::Error, {}); });
    connect(&m_fetch, &PlaylistFetch::failed, this, &RemotePlaylistFetch::reportFailure);
}

void RemotePlaylistFetch::start(const QByteArray &link, PlaylistFileFormat format)
{
    m_link = link;
    m_format = format;
    // PlaylistFetch ends any fetch under way, which then reports nothing, so m_link and m_format
    // now belong to this fetch alone.
    m_fetch.start(link, MaxBytes, m_deadline);
}

// The reports name a copy of the link: a handler may start the next fetch.
void RemotePlaylistFetch::readText(const QByteArray &text)
{
    const QByteArray link = m_link;
    const PlaylistReading reading = ReadPlaylistText(text, m_format, QUrl::fromEncoded(link));
    // Text that yields no station, no refusal and no HLS stream, and shows no playlist format, is
    // not a playlist; text in a known format that yields nothing is still reported as read.
    if (reading.stations.isEmpty() && reading.refusal.isEmpty() && !reading.isHlsStream
        && !PlaylistFormatOfContent(text))
        emit failed(link, tr("The link does not lead to a playlist."));
    else
        emit read(link, reading);
}

// An answer longer than MaxBytes fails as an error does: no playlist is that long.
void RemotePlaylistFetch::reportFailure(PlaylistFetch::Failure failure, const QString &reason)
{
    const QByteArray link = m_link;
    switch (failure) {
    case PlaylistFetch::Failure::TimedOut:
        // The seconds named are m_deadline's, for example 10 with the default Deadline.
        emit failed(link, tr("The playlist's server did not answer within %1 s.").arg(m_deadline.count()));
        return;
    case PlaylistFetch::Failure::Untrusted:
        emit failed(link, tr("The playlist's server is not trusted: %1.").arg(reason));
        return;
    case PlaylistFetch::Failure::Error:
        emit failed(link, tr("The playlist could not be fetched: the server answered with an error, is "
                                         "not there, or sent more than 1 MiB."));
        return;
    }
}
