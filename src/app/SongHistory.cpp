#include "SongHistory.h"

#include "DataDirectory.h"
#include "WholeFile.h"

#include <QFile>
#include <QRegularExpression>

const QString SongHistory::FileName = QStringLiteral("history.txt");

namespace {

// A field is one line of the file's tab-separated lines: whatever a station sends that
// could break the line or the fields apart becomes a blank.
QString asField(const QString &text)
{
    static const QRegularExpression breaking(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    QString field = text.left(SongHistory::MaxFieldLength);
    return field.replace(breaking, QStringLiteral(" "));
}

QByteArray lineOf(const SongHistory::Entry &entry)
{
    return entry.time.toString(Qt::ISODate).toUtf8() + '\t' + asField(entry.station).toUtf8() + '\t'
        + asField(entry.title).toUtf8() + '\n';
}

} // namespace

SongHistory::SongHistory(const QString &dataDirectory, Keeping keeping, QObject *parent)
    : QObject(parent)
    , m_path(DataFilePath(dataDirectory, FileName))
    , m_keeping(keeping)
{
    m_entries = fromFileBytes(readNewestPart(m_path));
}

// Newest first, the file's start is what is kept: one larger than the bound, as earlier
// versions could write it, is read as far as the bound's last whole line, not refused whole.
QByteArray SongHistory::readNewestPart(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(MaxFileBytes);
    if (!file.atEnd())
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    return bytes;
}

bool SongHistory::add(const Entry &entry)
{
    m_entries.prepend({entry.time, asField(entry.station), asField(entry.title)});
    if (m_entries.size() > MaxEntries)
        m_entries.resize(MaxEntries);
    keepWithinFileBound();
    emit changed();
    return save();
}

bool SongHistory::clear()
{
    m_entries.clear();
    emit changed();
    return save();
}

// Written larger than it is read, the file would be read as empty at the next start, and the
// first title heard then would replace the whole history.
void SongHistory::keepWithinFileBound()
{
    qint64 bytes = 0;
    for (qsizetype kept = 0; kept < m_entries.size(); ++kept) {
        bytes += lineOf(m_entries[kept]).size();
        if (bytes > MaxFileBytes) {
            m_entries.resize(kept);
            return;
        }
    }
}

bool SongHistory::save()
{
    return writesFile() && WriteFileAtomically(m_path, toFileBytes(m_entries));
}

QByteArray SongHistory::toFileBytes(const QList<Entry> &entries)
{
    QByteArray bytes;
    for (const Entry &entry : entries)
        bytes += lineOf(entry);
    return bytes;
}

QList<SongHistory::Entry> SongHistory::fromFileBytes(const QByteArray &bytes)
{
    QList<Entry> entries;
    const QByteArrayView all(bytes);
    for (qsizetype start = 0; start < all.size() && entries.size() < MaxEntries;) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(start, end - start);
        start = end + 1;
        const qsizetype firstTab = line.indexOf('\t');
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
        if (secondTab < 0 || line.indexOf('\t', secondTab + 1) >= 0)
            continue;
        const QDateTime time = QDateTime::fromString(QString::fromUtf8(line.first(firstTab)), Qt::ISODate);
        if (!time.isValid())
            continue;
        entries.append({time, QString::fromUtf8(line.sliced(firstTab + 1, secondTab - firstTab - 1)).left(MaxFieldLength),
                        QString::fromUtf8(line.sliced(secondTab + 1)).left(MaxFieldLength)});
    }
    return entries;
}
