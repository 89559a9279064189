#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

// The places that show logos, each with its own wanted set: the playlist window's lists one
// each, PlaylistRows and the numbers after it.
namespace LogoPlace {
enum : int { RadioResults, TvResults, PlayerPicture, PlaylistRows };
}

struct LogoRequest {
    QByteArray link;
    QByteArray referrer;  // sent with the fetch when not empty: some servers refuse logos without it

    friend bool operator==(const LogoRequest &, const LogoRequest &) = default;
};

// Loads the logos that are shown, from the cache or the network, on worker threads: at most
// MaxTransfers at once, and a logo that is no longer shown anywhere is dropped from the queue
// or cancelled while it loads. Each place that shows logos (a list, the player's picture)
// says which logos it shows now under a number of its own; the loader wants their union.
class LogoLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxTransfers = 4;

    LogoLoader(QString cacheFolder, QByteArray userAgent, QObject *parent = nullptr);
    ~LogoLoader() override;

    void setWanted(int place, const QList<LogoRequest> &requests);

    // The loaded logo, or a null image when it is not loaded (yet) or there is none.
    QImage image(const QByteArray &link) const;
    // Whether the link was tried and gave no logo: the place shows its fallback.
    bool failed(const QByteArray &link) const { return m_failed.contains(link); }
    // The cached PNG of a loaded logo, for those outside the player (the desktop's media
    // controls, notifications); empty when there is none.
    QString cachedFile(const QByteArray &link) const;

signals:
    void logoLoaded(const QByteArray &link);
    void logoFailed(const QByteArray &link);

private:
    void startWaiting();
    void finished(const QByteArray &link, const QImage &image, bool cancelled);

    QString m_cacheFolder;
    QByteArray m_userAgent;
    QThreadPool m_workers;
    QHash<int, QList<LogoRequest>> m_wanted;
    QList<LogoRequest> m_waiting;
    QHash<QByteArray, std::shared_ptr<std::atomic<bool>>> m_running;
    QCache<QByteArray, QImage> m_images;
    QSet<QByteArray> m_failed;
};
