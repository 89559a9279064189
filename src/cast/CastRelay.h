#pragma once

#include "CastMedia.h"
#include "LiveConnection.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

class DeviceHttpServer;
class HttpRequestHead;
class QTcpSocket;
class RelaySender;

// Serves one station to one device over plain HTTP, for a device that cannot fetch the
// station itself: the player's own connection fetches it (https, the referrer and user agent
// it needs, an "ICY 200 OK" answer, a playlist read first to its first stream) and takes the
// ICY metadata out; the relay hands the sound on as it comes, under the stream's own content
// type. It listens on this computer's address on the device's network, on one path made for
// this play that no one can guess, and only the device's address may fetch it: any other gets
// 403. It ends when destroyed (the session moved the playback elsewhere); the link is dead then.
class CastRelay : public QObject
{
    Q_OBJECT

public:
    // Playlists that lead to playlists are followed this deep, each fetched within these bounds.
    static constexpr int MaxPlaylistDepth = 3;
    static constexpr qint64 MaxPlaylistBytes = 1024 * 1024;
    static constexpr int PlaylistDeadlineMs = 10000;
    // A stream that drops is asked for again this often before the relay gives up; each time
    // sound came, the count starts afresh.
    static constexpr int MaxReconnects = 5;

    CastRelay(const QHostAddress &localAddress, const QHostAddress &deviceAddress, QObject *parent = nullptr);
    ~CastRelay() override;

    // Opens the station; ready or failed follows.
    void start(const CastMedia &media);

    // The link the device is given; valid from ready on.
    const QByteArray &link() const { return m_link; }
    // Whether the device has come to fetch the stream.
    bool wasFetched() const { return m_fetched; }

signals:
    // The station sends sound: the device may be given the link, with the stream's type.
    void ready(const QByteArray &link, const QByteArray &contentType);
    // The station could not be had, or ended for good; why, in plain words.
    void failed(const QString &why);
    // The device began to fetch the stream (again).
    void fetched();
    // The device's connection broke, or the device took nothing for long.
    void deviceLeft();
    // The stream sent a title (its bytes as sent).
    void titleReceived(const QByteArray &title);

private:
    void open(const QByteArray &link);
    void takeEvent(const LiveConnection::Event &event);
    void answered();
    void handedOver();
    void fetchPlaylist(const QByteArray &link);
    void readPlaylist(const QByteArray &text, const QByteArray &link);
    void fail(const QString &why);
    void answerRequest(QTcpSocket *socket, const HttpRequestHead &head);

    const QHostAddress m_localAddress;
    const QHostAddress m_deviceAddress;
    DeviceHttpServer *m_server;
    CastMedia m_media;
    int m_playlistDepth = 0;
    int m_reconnects = 0;
    QByteArray m_contentType;
    QByteArray m_path;
    QByteArray m_head;  // of the answer to the device
    QByteArray m_link;
    bool m_fetched = false;
    bool m_failed = false;
    std::unique_ptr<LiveConnection> m_upstream;
    std::unique_ptr<RelaySender> m_sender;
};
