/*
 * Splits an ICY stream into sound and metadata blocks, and pulls a title for display out of a
 * block. read is a state machine kept across calls: it copies sound until m_soundLeft reaches
 * zero, takes one length byte, then fills m_metadata until m_metadataLeft reaches zero.
 */
#include "IcyReader.h"

#include "DisplayText.h"

namespace {

bool isKeyStart(QByteArrayView rest)
{
    qsizetype letters = 0;
    while (letters < rest.size() && ((rest[letters] >= 'A' && rest[letters] <= 'Z') || (rest[letters] >= 'a' && rest[letters] <= 'z')))
        ++letters;
    // True only for ASCII letters directly followed by '=', as in "StreamUrl=".
    return letters > 0 && letters < rest.size() && rest[letters] == '=';
}

} // namespace

qint64 IcyReader::metaInterval(QByteArrayView headerValue)
{
    bool ok = false;
    const qint64 interval = headerValue.trimmed().toLongLong(&ok);
    // "16000 " gives 16000; "0", "-5", text, or a value over MaxMetaInterval gives 0.
    return ok && interval > 0 && interval <= MaxMetaInterval ? interval : 0;
}

IcyReader::IcyReader(qint64 metaInterval)
    : m_interval(metaInterval)
    , m_soundLeft(metaInterval)
{
}

void IcyReader::read(QByteArrayView bytes, const std::function<void(QByteArrayView)> &sound,
                     const std::function<void(const QByteArray &)> &metadata)
{
    if (m_interval == 0) {
        if (!bytes.isEmpty())
            sound(bytes);
        return;
    }
    while (!bytes.isEmpty()) {
        if (m_soundLeft > 0) {
            const qsizetype take = qsizetype(qMin<qint64>(m_soundLeft, bytes.size()));
            sound(bytes.first(take));
            bytes = bytes.sliced(take);
            m_soundLeft -= take;
        } else if (m_metadataLeft == 0 && m_metadata.isEmpty()) {
            // With interval 4 and a 10-byte piece: 4 sound bytes, then a length byte of 1 asking
            // for 16 bytes, then 5 bytes kept, with 11 to come.
            m_metadataLeft = qint64(quint8(bytes.front())) * 16;
            bytes = bytes.sliced(1);
            if (m_metadataLeft == 0)
                m_soundLeft = m_interval;
        } else {
            const qsizetype take = qsizetype(qMin<qint64>(m_metadataLeft, bytes.size()));
            m_metadata.append(bytes.first(take));
            bytes = bytes.sliced(take);
            m_metadataLeft -= take;
            if (m_metadataLeft == 0) {
                qsizetype end = m_metadata.size();
                while (end > 0 && m_metadata[end - 1] == '\0')
                    --end;
                metadata(m_metadata.first(end));
                m_metadata.clear();
                m_soundLeft = m_interval;
            }
        }
    }
}

std::optional<QByteArray> IcyReader::streamTitle(QByteArrayView metadata)
{
    static constexpr QByteArrayView Key = "StreamTitle='";
    qsizetype start = -1;
    for (qsizetype at = metadata.indexOf(Key); at >= 0; at = metadata.indexOf(Key, at + 1)) {
        // A match counts only at the block's start or after ';', not inside another key.
        if (at == 0 || metadata[at - 1] == ';') {
            start = at + Key.size();
            break;
        }
    }
    if (start < 0)
        return std::nullopt;
    const QByteArrayView value = metadata.sliced(start);
    // In "StreamTitle='A';B';StreamUrl='x';", "B'" is no key, so the title is "A';B".
    for (qsizetype end = value.indexOf("';"); end >= 0; end = value.indexOf("';", end + 1)) {
        const QByteArrayView rest = value.sliced(end + 2);
        if (rest.trimmed().isEmpty() || isKeyStart(rest))
            return value.first(end).toByteArray();
    }
    qsizetype end = value.size();
    if (end > 0 && value[end - 1] == '\'')
        --end;
    return value.first(end).toByteArray();
}

QString IcyReader::titleText(QByteArrayView title)
{
    QString text = DisplayText(title);
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text.trimmed();
}
