#pragma once

#include "PlaylistFile.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

class THTTPGet;

// Fetches a playlist that a link names (a station's "listen.pls") and reads it. Bounded as
// nothing from outside may take the player: at most 1 MiB, and an answer within 10 s. A new
// fetch ends the one under way, which then reports nothing.
class RemotePlaylistFetch : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBytes = 1024 * 1024;
    static constexpr int TimeoutSeconds = 10;

    explicit RemotePlaylistFetch(QObject *parent = nullptr);
    ~RemotePlaylistFetch() override;

    // The format is the one the link's name calls for; the content decides when it shows
    // another one.
    void start(const QByteArray &link, PlaylistFileFormat format);
    bool isBusy() const { return m_get != nullptr; }

signals:
    void read(const QByteArray &link, const PlaylistReading &reading);
    // Why the playlist could not be had, as one sentence for the status line.
    void failed(const QByteArray &link, const QString &why);

private:
    void finish();

    std::unique_ptr<THTTPGet> m_get;
    QTimer m_deadline;
    QByteArray m_link;
    PlaylistFileFormat m_format = PlaylistFileFormat::M3u;
    bool m_timedOut = false;
};
