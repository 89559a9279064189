#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

// The logos seen so far, kept on disk as PNG files named by a hash of their link. A logo is
// fresh for FreshDays after it was fetched; an older one is still shown when the fetch fails
// (offline, or the server gone). Every file is written whole or not at all, so several
// threads may read and store at once.
class LogoCache
{
public:
    static constexpr int FreshDays = 30;
    static constexpr qint64 MaxTotalBytes = 50 * 1024 * 1024;

    explicit LogoCache(QString folder);

    const QString &folder() const { return m_folder; }
    // Where the logo of this link is kept, whether or not it is there yet.
    QString pathFor(const QByteArray &link) const;

    struct Kept {
        QImage image;
        bool fresh = false;
    };
    // The kept logo of this link, when there is one that reads back as an image.
    std::optional<Kept> read(const QByteArray &link, const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    // Keeps the logo and then trims the cache; false when it could not be written.
    bool store(const QByteArray &link, const QImage &image) const;

    // Removes the oldest of the cache's own files (named as pathFor names them, and not
    // symbolic links) until they take at most maxBytes. Nothing else in the folder is counted
    // or touched, whatever the folder is or leads to.
    void trim(qint64 maxBytes = MaxTotalBytes) const;

private:
    QString m_folder;
};

// The logos' folder inside the directories' cache folder.
QString LogoCacheFolder(const QString &cacheFolder);
