#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The TV lists as last downloaded, kept in the cache folder: each file as it came, beside it
// the validators its server sent (NAME.validators), and its modification time saying when it
// was last fetched or confirmed.
class TvListsCache
{
public:
    explicit TvListsCache(QString folder);

    struct Entry {
        QByteArray content;
        QByteArray entityTag;
        QByteArray lastModified;
        QDateTime fetched;
    };

    std::optional<Entry> read(const QString &name) const;
    // Replaces the file and its validators; false when it could not be written.
    bool store(const QString &name, const QByteArray &content, const QByteArray &entityTag,
               const QByteArray &lastModified) const;
    // The server said the copy is still good: it counts as fetched now.
    void confirm(const QString &name) const;

    const QString &folder() const { return m_folder; }

private:
    QString path(const QString &name) const;

    QString m_folder;
};

// Where the directories keep their cache: a "cache" folder in a portable data directory,
// otherwise $XDG_CACHE_HOME/quillo-vela.
QString DirectoryCacheFolder(const QString &dataDirectory, bool portable);
