#pragma once

#include "PlaylistFetch.h"
#include "PlaylistFile.h"

#include <QByteArray>
#include <QObject>

#include <chrono>

// Fetches a playlist that a link names (a station's "listen.pls") and reads it. Bounded as
// nothing from outside may take the player: at most 1 MiB, and an answer within 10 s. A new
// fetch ends the one under way, which then reports nothing.
class RemotePlaylistFetch : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 1024 * 1024;
    static constexpr std::chrono::seconds Deadline{10};

    explicit RemotePlaylistFetch(QObject *parent = nullptr);

    // A deadline other than Deadline, set before a start; the text of a timeout names it.
    void setDeadline(std::chrono::seconds deadline) { m_deadline = deadline; }

    // The format is the one the link's name calls for; the content decides when it shows
    // another one.
    void start(const QByteArray &link, PlaylistFileFormat format);

signals:
    void read(const QByteArray &link, const PlaylistReading &reading);
    // Why the playlist could not be had, as one sentence for the status line.
    void failed(const QByteArray &link, const QString &why);

private:
    void readText(const QByteArray &text);
    void reportFailure(PlaylistFetch::Failure failure, const QString &reason);

    PlaylistFetch m_fetch;
    std::chrono::seconds m_deadline = Deadline;
    QByteArray m_link;
    PlaylistFileFormat m_format = PlaylistFileFormat::M3u;
};
