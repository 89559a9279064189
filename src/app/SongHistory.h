#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// Every title heard, newest first, kept in a file of the data directory. Only the last
// MaxEntries are kept; the file is read with a bound and replaced whole at each change, so
// a damaged or enormous file costs nothing but its own lines.
class SongHistory : public QObject
{
    Q_OBJECT

public:
    struct Entry {
        QDateTime time;
        QString station;
        QString title;
    };

    static constexpr int MaxEntries = 1000;
    // Far more than MaxEntries lines of any sensible length: a larger file is not read.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype MaxFieldLength = 1000;
    static const QString FileName;

    // Reads the history file of the data directory; a missing or unreadable one is empty.
    explicit SongHistory(const QString &dataDirectory, QObject *parent = nullptr);

    const QString &filePath() const { return m_path; }
    const QList<Entry> &entries() const { return m_entries; }
    // The newest entry; the oldest one goes when there are more than MaxEntries. False when
    // the file could not be written (the entry is kept in memory all the same).
    bool add(const Entry &entry);
    bool clear();

    static QByteArray toFileBytes(const QList<Entry> &entries);
    static QList<Entry> fromFileBytes(const QByteArray &bytes);

signals:
    void changed();

private:
    bool save();

    QString m_path;
    QList<Entry> m_entries;
};
