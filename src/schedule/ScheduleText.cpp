/*
 * Turns ScheduleEntries into lines of text and back again. Writing builds each line with
 * LineWriter, which appends tab-separated key=value fields with percent-encoded values and leaves
 * out empty text and zero numbers; programmes come first, then alarms. Reading splits the text
 * into lines and tabs, decodes the fields into a hash with fieldsOf, and checks them through
 * LineReader. A failed check marks the line invalid but does not stop the reading, so
 * readProgramme and readAlarm read every field and then return an entry only if the reader is
 * still valid. ParseSchedule keeps the first valid line for each id, counting programmes and
 * alarms together.
 */
#include "ScheduleText.h"

#include "RecordMarginSettings.h"

#include <QHash>
#include <QSet>

#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The first field of a line. ParseSchedule compares parts[0] with these words to choose the
// reader.
constexpr char RecordingWord[] = "recording";
constexpr char ReminderWord[] = "reminder";
constexpr char AlarmWord[] = "alarm";

// Shared by stateWord and stateOfWord, so the word written for a state is the word read back. A
// state added to EntryState must also be listed here, or stateWord reaches Q_UNREACHABLE.
constexpr std::array<std::pair<EntryState, const char *>, 7> StateWords = {{
    {EntryState::Scheduled, "scheduled"},
    {EntryState::Recording, "recording"},
    {EntryState::Done, "done"},
    {EntryState::Incomplete, "incomplete"},
    {EntryState::Missed, "missed"},
    {EntryState::Cancelled, "cancelled"},
    {EntryState::Vanished, "vanished"},
}};

// No time before 1970 nor after the year 9999 is one of a guide's.
constexpr qint64 LatestTime = 253402300799;

// Builds one line: the kind word, then a tab and key=value for each field. Percent-encoding the
// value keeps any tab, newline or '=' inside it from splitting the line or the field.
class LineWriter
{
public:
    explicit LineWriter(const char *kind)
        : m_line(kind)
    {
    }

    void text(const char *key, const QByteArray &value)
    {
        // An empty value is left out, and LineReader gives empty text for a missing field, so the
        // value reads back the same.
        if (!value.isEmpty())
            m_line += '\t' + QByteArray(key) + '=' + value.toPercentEncoding();
    }
    void text(const char *key, const QString &value) { text(key, value.toUtf8()); }
    void number(const char *key, qint64 value)
    {
        // Zero is left out, and LineReader::number returns 0 for a missing field unless the caller
        // gives another default.
        if (value != 0)
            text(key, QByteArray::number(value));
    }

    QByteArray line() const { return m_line + '\n'; }

private:
    QByteArray m_line;
};

// The station keys used by both line kinds. LineReader::station reads the same keys back.
void writeStation(LineWriter &writer, const Station &station)
{
    writer.text("name", station.name);
    writer.text("link", station.link);
    writer.text("referrer", station.request.referrer);
    writer.text("agent", station.request.userAgent);
    writer.text("logo", station.logo);
}

QByteArray stateWord(EntryState state)
{
    for (const auto &[known, word] : StateWords) {
        if (known == state)
            return word;
    }
    Q_UNREACHABLE();
}

// Margins, file and interrupted are written only for recordings, and readProgramme reads them only
// for the recording kind.
QByteArray programmeLine(const ProgrammeEntry &entry)
{
    const bool recording = entry.kind == ProgrammeEntry::Kind::Recording;
    LineWriter writer(recording ? RecordingWord : ReminderWord);
    writer.number("id", qint64(entry.id));
    writer.text("state", stateWord(entry.state));
    writeStation(writer, entry.station);
    writer.text("channel", entry.programme.channelId);
    writer.text("title", entry.programme.title);
    writer.number("start", entry.programme.start);
    writer.number("end", entry.programme.end);
    if (recording) {
        // Always written: a margin left out would read as the default of a later version.
        writer.text("before", QByteArray::number(entry.margins.beforeMinutes));
        writer.text("after", QByteArray::number(entry.margins.afterMinutes));
        writer.text("file", entry.file);
        // Written as 1 or left out, and a missing field reads back as false.
        writer.number("interrupted", entry.interrupted ? 1 : 0);
    }
    writer.number("vanished", entry.vanishedAt);
    return writer.line();
}

// Bit n-1 of days stands for day n. For example, days 5 (bits 0 and 2) gives "13". Bits above the
// seventh are not written.
QByteArray daysText(quint8 days)
{
    QByteArray text;
    for (int day = 1; day <= 7; ++day) {
        if (days & (1u << (day - 1)))
            text += char('0' + day);
    }
    return text;
}

QByteArray alarmLine(const Alarm &alarm)
{
    LineWriter writer(AlarmWord);
    writer.number("id", qint64(alarm.id));
    writeStation(writer, alarm.station);
    // minuteOfDay 545 gives "09:05", which minuteOfDay() reads back as 9*60+5.
    writer.text("time", QByteArray::number(alarm.minuteOfDay / 60).rightJustified(2, '0') + ':'
                            + QByteArray::number(alarm.minuteOfDay % 60).rightJustified(2, '0'));
    // No days writes nothing. daysOfText reads the missing field as empty text, which gives 0
    // again.
    writer.text("days", daysText(alarm.days));
    // Written as text so that "0" is kept. readAlarm reads a missing field as enabled, so a
    // dropped zero would turn the alarm back on.
    writer.text("enabled", QByteArray(alarm.enabled ? "1" : "0"));
    // Always written, because readAlarm reads a missing volume as a fresh Alarm's value, not as 0.
    writer.text("start-volume", QByteArray::number(alarm.startVolume));
    writer.text("volume", QByteArray::number(alarm.volume));
    writer.number("handled", alarm.handledUpTo);
    return writer.line();
}

// The fields of a line, decoded; nothing when a field has no "=" or comes twice.
std::optional<QHash<QByteArray, QByteArray>> fieldsOf(const QList<QByteArray> &parts)
{
    QHash<QByteArray, QByteArray> fields;
    // Part 0 is the kind word. A line that holds only its kind gives an empty hash.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        // An index of 0 is an empty key and -1 means there is no '='. Either one rejects the whole
        // line.
        if (equals <= 0)
            return std::nullopt;
        const QByteArray key = parts[i].left(equals);
        if (fields.contains(key))
            return std::nullopt;
        // Split at the first '=' and decoded only after the split, so an encoded '=' inside a
        // value stays part of the value.
        fields.insert(key, QByteArray::fromPercentEncoding(parts[i].mid(equals + 1)));
    }
    return fields;
}

// Reads one line's fields. Each failed check clears m_valid for good, so a caller can read every
// field first and judge the line once at the end.
class LineReader
{
public:
    explicit LineReader(QHash<QByteArray, QByteArray> fields)
        : m_fields(std::move(fields))
    {
    }

    bool isValid() const { return m_valid; }

    QByteArray bytes(const char *key) const { return m_fields.value(key); }
    QString text(const char *key) const { return QString::fromUtf8(m_fields.value(key)); }
    // A number from min to max; the default when the field is left out.
    qint64 number(const char *key, qint64 min, qint64 max, qint64 defaultValue = 0)
    {
        // A missing field is not an error. It returns the default and leaves the line valid.
        if (!m_fields.contains(key))
            return defaultValue;
        bool ok = false;
        const qint64 value = m_fields.value(key).toLongLong(&ok);
        // A field that is present but is not a number, or is out of range, invalidates the line.
        // For example, before=-5 fails the minimum of 0.
        if (!ok || value < min || value > max) {
            m_valid = false;
            return defaultValue;
        }
        return value;
    }
    // Once the line is false it stays false, whatever later conditions hold.
    void require(bool condition) { m_valid = m_valid && condition; }

    Station station() const
    {
        // A missing key gives an empty value. The callers reject a line whose link is empty.
        return {bytes("name"), bytes("link"), {bytes("referrer"), bytes("agent")}, bytes("logo")};
    }

private:
    QHash<QByteArray, QByteArray> m_fields;
    bool m_valid = true;
};

std::optional<EntryState> stateOfWord(const QByteArray &word)
{
    for (const auto &[state, known] : StateWords) {
        if (word == known)
            return state;
    }
    return std::nullopt;
}

std::optional<ProgrammeEntry> readProgramme(LineReader &reader, ProgrammeEntry::Kind kind)
{
    ProgrammeEntry entry;
    entry.kind = kind;
    // A missing id reads as 0 and fails the check below. The minimum of 1 keeps the cast from
    // receiving a negative value.
    entry.id = quint64(reader.number("id", 1, std::numeric_limits<qint64>::max()));
    entry.station = reader.station();
    entry.programme = {reader.text("channel"), reader.text("title"), reader.number("start", 0, LatestTime),
                       reader.number("end", 0, LatestTime)};
    const std::optional<EntryState> state = stateOfWord(reader.bytes("state"));
    if (kind == ProgrammeEntry::Kind::Recording) {
        // -1 stands for a missing margin. The check below rejects it, since programmeLine always
        // writes both margins.
        entry.margins = {int(reader.number("before", 0, MaxRecordMarginMinutes, -1)),
                         int(reader.number("after", 0, MaxRecordMarginMinutes, -1))};
        reader.require(entry.margins.beforeMinutes >= 0 && entry.margins.afterMinutes >= 0);
        entry.file = reader.text("file");
        entry.interrupted = reader.number("interrupted", 0, 1) == 1;
    } else {
        // A reminder is never recording or incomplete. A missing state passes this check but fails
        // the one below.
        reader.require(state != EntryState::Recording && state != EntryState::Incomplete);
    }
    entry.vanishedAt = reader.number("vanished", 0, LatestTime);
    // A missing start and end both read as 0, and 0 < 0 fails, so a programme without times is
    // rejected.
    reader.require(entry.id != 0 && !entry.station.link.isEmpty() && state.has_value()
                   && entry.programme.start < entry.programme.end);
    if (!reader.isValid())
        return std::nullopt;
    // Dereferenced only here, after isValid(), because require() has already checked has_value().
    entry.state = *state;
    return entry;
}

// "HH:MM" as minutes of the day.
std::optional<int> minuteOfDay(const QByteArray &text)
{
    // Needs exactly one ':'. "9:5" also reads as 545, while "24:00" and "12:60" fail.
    const QList<QByteArray> parts = text.split(':');
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.size() == 2 ? parts[0].toInt(&hoursOk) : -1;
    const int minutes = parts.size() == 2 ? parts[1].toInt(&minutesOk) : -1;
    if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<quint8> daysOfText(const QByteArray &text)
{
    quint8 days = 0;
    // Any character outside '1'..'7' rejects the text. A repeated digit sets the same bit again,
    // and empty text gives 0.
    for (const char day : text) {
        if (day < '1' || day > '7')
            return std::nullopt;
        days |= quint8(1u << (day - '1'));
    }
    return days;
}

std::optional<Alarm> readAlarm(LineReader &reader)
{
    Alarm alarm;
    alarm.id = quint64(reader.number("id", 1, std::numeric_limits<qint64>::max()));
    alarm.station = reader.station();
    const std::optional<int> minute = minuteOfDay(reader.bytes("time"));
    const std::optional<quint8> days = daysOfText(reader.bytes("days"));
    // A missing field reads as enabled, which is the default of 1.
    alarm.enabled = reader.number("enabled", 0, 1, 1) == 1;
    // A missing volume keeps the value of a fresh Alarm.
    alarm.startVolume = int(reader.number("start-volume", 0, 100, alarm.startVolume));
    alarm.volume = int(reader.number("volume", 0, 100, alarm.volume));
    alarm.handledUpTo = reader.number("handled", 0, LatestTime);
    // A missing time splits into a single part and fails here. A missing days field gives 0 and
    // passes.
    reader.require(alarm.id != 0 && !alarm.station.link.isEmpty() && minute && days);
    if (!reader.isValid())
        return std::nullopt;
    alarm.minuteOfDay = *minute;
    alarm.days = *days;
    return alarm;
}

} // namespace

// Each line ends in a newline and the lines follow list order, programmes before alarms.
QByteArray SerializeSchedule(const ScheduleEntries &entries)
{
    QByteArray text;
    for (const ProgrammeEntry &entry : entries.programmes)
        text += programmeLine(entry);
    for (const Alarm &alarm : entries.alarms)
        text += alarmLine(alarm);
    return text;
}

ScheduleEntries ParseSchedule(const QByteArray &text)
{
    ScheduleEntries entries;
    // Programmes and alarms share one set of ids. A later line that repeats an id already kept is
    // dropped, whatever its kind.
    QSet<quint64> ids;
    for (const QByteArray &line : text.split('\n')) {
        // trimmed() removes a trailing '\r' or spaces, so a file with CRLF line endings still
        // reads.
        const QList<QByteArray> parts = line.trimmed().split('\t');
        std::optional<QHash<QByteArray, QByteArray>> fields = fieldsOf(parts);
        // A malformed field drops only this line.
        if (!fields)
            continue;
        LineReader reader(std::move(*fields));
        // Unknown kinds are passed over, and so is the empty piece after the last newline, since
        // its kind is "".
        const QByteArray &kind = parts[0];
        if (kind == RecordingWord || kind == ReminderWord) {
            const std::optional<ProgrammeEntry> entry = readProgramme(
                reader, kind == RecordingWord ? ProgrammeEntry::Kind::Recording : ProgrammeEntry::Kind::Reminder);
            // Only a valid entry claims its id, so an invalid line with id 7 does not block a
            // later valid line with id 7.
            if (entry && !ids.contains(entry->id)) {
                ids.insert(entry->id);
                entries.programmes.append(*entry);
            }
        } else if (kind == AlarmWord) {
            const std::optional<Alarm> alarm = readAlarm(reader);
            if (alarm && !ids.contains(alarm->id)) {
                ids.insert(alarm->id);
                entries.alarms.append(*alarm);
            }
        }
    }
    return entries;
}
