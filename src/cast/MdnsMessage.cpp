/*
 * Writes the one mDNS question for the Cast service and reads answers into CastAnnouncement
 * values. Wire does every bounds-checked read, including compressed names. readCastAnnouncements
 * first lists all records. It then takes the instances from the PTR records and fills each from
 * the SRV, TXT and A records owned by the names involved. Each announcement keeps the least TTL of
 * the records that told of it.
 */
#include "MdnsMessage.h"

#include "DeviceDescription.h"

#include <QtEndian>

#include <limits>
#include <optional>

namespace Mdns {

namespace {

constexpr quint16 TypeA = 1;
constexpr quint16 TypePtr = 12;
constexpr quint16 TypeTxt = 16;
constexpr quint16 TypeSrv = 33;
constexpr quint16 ClassIn = 1;
constexpr quint16 UnicastResponse = 0x8000;
constexpr qsizetype MaxNameBytes = 255;

// The DNS wire format of a message, read with every offset checked.
class Wire
{
public:
    explicit Wire(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype size() const { return m_bytes.size(); }

    // Read big-endian; a read running past the message gives nothing.
    std::optional<quint16> u16(qsizetype at) const
    {
        if (at < 0 || at + 2 > m_bytes.size())
            return std::nullopt;
        return qFromBigEndian<quint16>(m_bytes.data() + at);
    }

    std::optional<quint32> u32(qsizetype at) const
    {
        if (at < 0 || at + 4 > m_bytes.size())
            return std::nullopt;
        return qFromBigEndian<quint32>(m_bytes.data() + at);
    }

    QByteArrayView slice(qsizetype at, qsizetype length) const { return m_bytes.sliced(at, length); }

    // The name at the offset, dotted and in lower case, and where the bytes after it begin.
    // Each compression pointer must point before the place the last one led to (before the
    // name itself for the first), so a name can never lead into itself.
    std::optional<QByteArray> name(qsizetype at, qsizetype *end) const
    {
        QByteArray name;
        qsizetype position = at;
        qsizetype lowest = at;
        // This is where the caller continues. It is set at the terminating zero, or at the first
        // pointer, since the bytes a pointer leads to lie elsewhere in the message.
        std::optional<qsizetype> after;
        int jumps = 0;
        for (;;) {
            if (position >= m_bytes.size())
                return std::nullopt;
            const quint8 length = quint8(m_bytes[position]);
            if (length == 0) {
                if (!after)
                    after = position + 1;
                break;
            }
            // Both top bits set begin a two-byte pointer, whose low 14 bits are an offset from the
            // message start. For example, 0xc00c leads to offset 12, just past the header.
            if ((length & 0xc0) == 0xc0) {
                const std::optional<quint16> pointer = u16(position);
                if (!pointer || ++jumps > MaxPointerJumps)
                    return std::nullopt;
                const qsizetype target = *pointer & 0x3fff;
                if (target >= lowest)
                    return std::nullopt;
                if (!after)
                    after = position + 2;
                position = lowest = target;
                continue;
            }
            // The two other top-bit patterns are refused, and so is a label running past the
            // message.
            if ((length & 0xc0) != 0 || position + 1 + length > m_bytes.size())
                return std::nullopt;
            if (!name.isEmpty())
                name += '.';
            // Each label is lowered, so names compare exactly with each other and with the lowered
            // service name.
            name += m_bytes.sliced(position + 1, length).toByteArray().toLower();
            if (name.size() > MaxNameBytes)
                return std::nullopt;
            position += 1 + length;
        }
        *end = *after;
        return name;
    }

private:
    QByteArrayView m_bytes;
};

struct Record {
    QByteArray owner;
    quint16 type = 0;
    quint32 ttl = 0;
    qsizetype dataStart = 0;
    quint16 dataLength = 0;
};

// _googlecast._tcp.local becomes 11 _googlecast 4 _tcp 5 local and a closing zero.
void appendName(QByteArray &message, QByteArrayView name)
{
    for (const QByteArrayView label : QByteArray(name.toByteArray()).split('.')) {
        message += char(label.size());
        message += label;
    }
    message += '\0';
}

void appendU16(QByteArray &message, quint16 value)
{
    message += char(value >> 8);
    message += char(value & 0xff);
}

// TXT strings "key=value": the value of one key, or nothing.
std::optional<QByteArray> txtValue(const Wire &wire, const Record &record, QByteArrayView key)
{
    qsizetype at = record.dataStart;
    const qsizetype end = record.dataStart + record.dataLength;
    while (at < end) {
        // Each TXT string is a length byte followed by that many bytes. A string running past the
        // record's data stops the search.
        const qsizetype length = quint8(wire.slice(at, 1)[0]);
        if (at + 1 + length > end)
            return std::nullopt;
        const QByteArrayView entry = wire.slice(at + 1, length);
        // With key fn, "fn=Kitchen" gives "Kitchen", "fn=" gives an empty value, and a lone "fn"
        // matches nothing.
        if (entry.size() > key.size() && entry[key.size()] == '=' && entry.first(key.size()).compare(key, Qt::CaseInsensitive) == 0)
            return entry.sliced(key.size() + 1).toByteArray();
        at += 1 + length;
    }
    return std::nullopt;
}

// A new announcement starts at the largest TTL, so its first noteTtl sets the real one.
CastAnnouncement &announcementFor(QList<CastAnnouncement> &found, const QByteArray &instance)
{
    for (CastAnnouncement &announcement : found) {
        if (announcement.instance == instance)
            return announcement;
    }
    CastAnnouncement announcement;
    announcement.instance = instance;
    announcement.ttlSeconds = std::numeric_limits<quint32>::max();
    found.append(announcement);
    return found.last();
}

void noteTtl(CastAnnouncement &announcement, quint32 ttl)
{
    announcement.ttlSeconds = qMin(announcement.ttlSeconds, ttl);
}

} // namespace

QByteArray castQuery()
{
    // Twelve header bytes: id 0, and flags 0 mark a query. The question count is the second 16-bit
    // field, whose low byte is index 5.
    QByteArray message(12, '\0');
    message[5] = 1;  // one question
    appendName(message, CastService);
    appendU16(message, TypePtr);
    appendU16(message, ClassIn | UnicastResponse);
    return message;
}

QList<CastAnnouncement> readCastAnnouncements(QByteArrayView bytes)
{
    QList<CastAnnouncement> found;
    if (bytes.size() > MaxMessageBytes)
        return found;
    const Wire wire(bytes);
    const std::optional<quint16> flags = wire.u16(2);
    const std::optional<quint16> questions = wire.u16(4);
    // Bit 0x8000 of the flags marks a response; any other message yields nothing.
    if (!flags || !questions || !(*flags & 0x8000))
        return found;
    int recordCount = 0;
    // The answer, authority and additional counts are summed, so records of all three sections are
    // read alike. A count that cannot be read counts as 0.
    for (const qsizetype countAt : {6, 8, 10})
        recordCount += wire.u16(countAt).value_or(0);
    recordCount = qMin(recordCount, MaxRecords);

    qsizetype at = 12;
    for (int i = 0; i < *questions; ++i) {
        if (!wire.name(at, &at))
            return found;
        at += 4;
    }
    QList<Record> records;
    for (int i = 0; i < recordCount; ++i) {
        Record record;
        // After the owner name come type, class, TTL and data length, ten bytes in all. The class
        // at at+2 goes unread, and the data starts at at+10.
        const std::optional<QByteArray> owner = wire.name(at, &at);
        const std::optional<quint16> type = wire.u16(at);
        const std::optional<quint32> ttl = wire.u32(at + 4);
        const std::optional<quint16> dataLength = wire.u16(at + 8);
        // The first record that does not fit ends the list; the ones before it are kept.
        if (!owner || !type || !ttl || !dataLength || at + 10 + *dataLength > wire.size())
            break;
        records.append({*owner, *type, *ttl, at + 10, *dataLength});
        at += 10 + *dataLength;
    }

    const QByteArray service = QByteArray(CastService).toLower();
    for (const Record &record : records) {
        qsizetype end = 0;
        // Only PTR records owned by the service name give instances. The instance name in their
        // data is the key that the other records are matched by.
        if (record.type != TypePtr || record.owner != service)
            continue;
        if (const std::optional<QByteArray> instance = wire.name(record.dataStart, &end))
            noteTtl(announcementFor(found, *instance), record.ttl);
    }
    for (CastAnnouncement &announcement : found) {
        for (const Record &record : records) {
            if (record.owner != announcement.instance)
                continue;
            // SRV data is priority, weight and port (two bytes each), then the target name at
            // offset 6. Seven bytes or more make the port readable, so it is taken unchecked.
            if (record.type == TypeSrv && record.dataLength >= 7) {
                qsizetype end = 0;
                const std::optional<QByteArray> host = wire.name(record.dataStart + 6, &end);
                if (!host || end > record.dataStart + record.dataLength)
                    continue;
                announcement.port = *wire.u16(record.dataStart + 4);
                announcement.host = *host;
                noteTtl(announcement, record.ttl);
            } else if (record.type == TypeTxt) {
                if (const std::optional<QByteArray> name = txtValue(wire, record, "fn"))
                    announcement.name = CleanDeviceName(QString::fromUtf8(*name));
                if (const std::optional<QByteArray> id = txtValue(wire, record, "id"))
                    announcement.id = id->left(64);
                noteTtl(announcement, record.ttl);
            }
        }
        // The A records get a pass of their own, after every SRV record could set the host.
        for (const Record &record : records) {
            if (record.type == TypeA && record.dataLength == 4 && !announcement.host.isEmpty()
                && record.owner == announcement.host) {
                announcement.ipv4 = *wire.u32(record.dataStart);
                noteTtl(announcement, record.ttl);
            }
        }
    }
    return found;
}

} // namespace Mdns
