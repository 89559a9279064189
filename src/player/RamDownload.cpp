/*
 * Downloads a .ram playlist into memory, one reply at a time. start cancels any reply under way,
 * and then the new reply's progress and end decide the outcome. An answer over MaxPlaylistBytes,
 * seen while it arrives or at its end, is reported as notAPlaylist, a network error as failed, and
 * anything else as the whole text in finished.
 */
#include "RamDownload.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// A transfer silent for 15 s is ended by Qt and reaches onFinished as an error.
constexpr int TransferTimeoutMs = 15000;

} // namespace

RamDownload::RamDownload(QObject *parent)
    : QObject(parent)
{
}

RamDownload::~RamDownload()
{
    cancel();
}

void RamDownload::start(const QByteArray &link)
{
    cancel();
    QNetworkRequest request(QUrl::fromEncoded(link));
    request.setTransferTimeout(TransferTimeoutMs);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &RamDownload::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &RamDownload::onFinished);
}

void RamDownload::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnected before the abort, so the finished signal that the abort can emit never reaches
    // onFinished.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void RamDownload::onProgress(qint64 received)
{
    // With MaxPlaylistBytes at 65536, an answer of 65536 bytes goes on, while at 65537 the reply
    // is cancelled.
    if (received <= MaxPlaylistBytes)
        return;
    cancel();
    emit notAPlaylist();
}

void RamDownload::onFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit failed(QStringLiteral("Cannot read the playlist: ") + reply->errorString());
        return;
    }
    const QByteArray text = reply->readAll();
    if (text.size() > MaxPlaylistBytes)
        emit notAPlaylist();
    else
        emit finished(text);
}
