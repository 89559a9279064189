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
    // A larger file is not read. Long titles in many-byte characters fill it before MaxEntries
    // lines do: the oldest entries then go, so that the file always stays readable.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr qsizetype MaxFieldLength = 1000;
    static const QString FileName;

    // A player that does not hold its data directory keeps what it hears in memory only: the
    // player that holds it writes the file.
    enum class Keeping { InFile, InMemoryOnly };

    // Reads the history file of the data directory; a missing or unreadable one is empty.
    explicit SongHistory(const QString &dataDirectory, Keeping keeping = Keeping::InFile, QObject *parent = nullptr);

    const QString &filePath() const { return m_path; }
    bool writesFile() const { return m_keeping == Keeping::InFile; }
    const QList<Entry> &entries() const { return m_entries; }
    // The newest entry; the oldest ones go when there are more than MaxEntries or the file
    // would outgrow MaxFileBytes. False when the file was not written (the entry is kept in
    // memory all the same).
    bool add(const Entry &entry);
    bool clear();

    static QByteArray toFileBytes(const QList<Entry> &entries);
    static QList<Entry> fromFileBytes(const QByteArray &bytes);

signals:
    void changed();

private:
    static QByteArray readNewestPart(const QString &path);
    void keepWithinFileBound();
    bool save();

    QString m_path;
    Keeping m_keeping;
    QList<Entry> m_entries;
};
