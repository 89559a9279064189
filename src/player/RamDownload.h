#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Fetches the text of one .ram playlist at a time. A link whose path looks like a playlist
// may still be a live stream; an answer larger than any playlist is taken as one.
class RamDownload : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxPlaylistBytes = 64 * 1024;

    explicit RamDownload(QObject *parent = nullptr);
    ~RamDownload() override;

    void start(const QByteArray &link);  // cancels the one running
    void cancel();

signals:
    void finished(const QByteArray &text);
    void failed(const QString &reason);
    void notAPlaylist();

private:
    void onProgress(qint64 received);
    void onFinished();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
};
