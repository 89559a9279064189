/*
 * Holds a profile file as a list of lines, each with its own line break, so bytes() joins them
 * back to the bytes read, apart from lines written. Lookups scan in order: findSection finds the
 * first header of a name, and findKey the first key line before the next header. Reads and writes
 * both go through these two. A write replaces a key line's text in place or inserts a line through
 * insertLine, and save() writes only a file whose content was known.
 */
#include "ProfileFile.h"

#include "WholeFile.h"

namespace {

// Every line this code adds ends in CR LF, whatever breaks the file already uses.
const QByteArray NewLineEnd = QByteArrayLiteral("\r\n");

bool isSectionHeader(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Takes only digits of the base, with no sign or blanks. It stops once the value passes 32 bits
// unsigned, so a long digit string cannot overflow the 64-bit sum.
std::optional<qint64> parseDigits(QByteArrayView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> ParseProfileInteger(QByteArrayView text)
{
    // Hexadecimal values may use all 32 bits, as they are written for bit patterns:
    // "0xFFFFFFFF" is -1. Decimal values must fit a signed 32-bit integer.
    if (text.size() > 2 && (text.startsWith("0x") || text.startsWith("0X"))) {
        // Exactly "0x" skips this branch and reaches the decimal path, where the 'x' makes it not
        // a number.
        const std::optional<qint64> value = parseDigits(text.sliced(2), 16);
        // quint32 then int wraps the bit pattern: 0xFFFFFFFF gives -1 and 0x80000000 gives
        // INT_MIN.
        return value ? std::optional<int>(int(quint32(*value))) : std::nullopt;
    }

    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const bool hexadecimal = i < text.size() && text[i] == '$';
    // A trailing blank or any other byte after the digits makes parseDigits refuse the whole text.
    const std::optional<qint64> magnitude = parseDigits(text.sliced(qMin(text.size(), i + (hexadecimal ? 1 : 0))), hexadecimal ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    if (hexadecimal)
        return int(quint32(negative ? -*magnitude : *magnitude));
    const qint64 value = negative ? -*magnitude : *magnitude;
    // "2147483648" is refused, while "-2147483648" is accepted.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    // A missing file leaves m_readFailed false, so the first save() creates it; an existing
    // unreadable one blocks every save().
    if (const std::optional<QByteArray> bytes = ReadWholeFile(path, MaxBytes))
        parse(*bytes);
    else
        m_readFailed = FileExists(path);
}

ProfileFile ProfileFile::fromBytes(const QByteArray &bytes)
{
    ProfileFile profile;
    profile.parse(bytes);
    return profile;
}

void ProfileFile::parse(const QByteArray &bytes)
{
    // CR LF, a lone LF and a lone CR end a line, as in the list files; unlike there, a zero
    // byte is part of its line, so that nothing after it is lost when the file is written.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype stop = start;
        while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        // A CR is one break unless LF follows it. "a\r\rb" gives "a" and "" each ending in CR,
        // then "b" with no end. A file ending in a break gets no empty last line.
        const qsizetype endLength = stop == bytes.size() ? 0 : (bytes.sliced(stop).startsWith("\r\n") ? 2 : 1);
        m_lines.append({bytes.sliced(start, stop - start), bytes.sliced(stop, endLength)});
        start = stop + endLength;
    }
}

qsizetype ProfileFile::findSection(QByteArrayView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray &text = m_lines[i].text;
        if (isSectionHeader(text)) {
            const QByteArray trimmed = text.trimmed();
            // The name inside the brackets is trimmed and compared ignoring case, so "[ OPCJE ]"
            // matches "opcje".
            if (sameName(QByteArrayView(trimmed).sliced(1, trimmed.size() - 2).trimmed(), section))
                return i;
        }
    }
    return -1;
}

qsizetype ProfileFile::findKey(qsizetype sectionLine, QByteArrayView key) const
{
    // Stops at the next header, so a key of the same name in a later section is never found.
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !isSectionHeader(m_lines[i].text); ++i) {
        const QByteArray &text = m_lines[i].text;
        const qsizetype equals = text.indexOf('=');
        // equals > 0 skips lines without '=' and lines starting with it; the key is only what
        // precedes the first '='.
        if (equals > 0 && sameName(QByteArrayView(text).first(equals).trimmed(), key))
            return i;
    }
    return -1;
}

std::optional<QByteArray> ProfileFile::readString(QByteArrayView section, QByteArrayView key) const
{
    const qsizetype sectionLine = findSection(section);
    const qsizetype keyLine = sectionLine < 0 ? -1 : findKey(sectionLine, key);
    if (keyLine < 0)
        return std::nullopt;
    const QByteArray &text = m_lines[keyLine].text;
    // The value is everything after the first '=', trimmed, so a value may itself hold '='.
    return text.mid(text.indexOf('=') + 1).trimmed();
}

int ProfileFile::readInteger(QByteArrayView section, QByteArrayView key, int defaultValue) const
{
    const std::optional<QByteArray> text = readString(section, key);
    const std::optional<int> value = text ? ParseProfileInteger(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

bool ProfileFile::readBool(QByteArrayView section, QByteArrayView key, bool defaultValue) const
{
    // Goes through readInteger, so "2" or "0x10" read as on and a non-number gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const QByteArray line = key.toByteArray() + '=' + value.toByteArray();
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A missing section is appended at the file's end, its key right below the header.
        insertLine(m_lines.size(), '[' + section.toByteArray() + ']');
        insertLine(m_lines.size(), line);
        return;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine].text = line;
        return;
    }
    // A new key goes after the last key line of its section, before any blank lines that
    // separate it from the next section.
    qsizetype insertAt = sectionLine + 1;
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !isSectionHeader(m_lines[i].text); ++i) {
        if (!m_lines[i].text.trimmed().isEmpty())
            insertAt = i + 1;
    }
    insertLine(insertAt, line);
}

void ProfileFile::insertLine(qsizetype at, const QByteArray &text)
{
    // A line after the last one of a file that does not end in a line break gives that line
    // the break it needs.
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = NewLineEnd;
    // Inserting at 0 skips the break check above, since there is no previous line.
    m_lines.insert(at, {text, NewLineEnd});
}

void ProfileFile::writeInteger(QByteArrayView section, QByteArrayView key, int value)
{
    writeString(section, key, QByteArray::number(value));
}

void ProfileFile::writeBool(QByteArrayView section, QByteArrayView key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

QByteArray ProfileFile::bytes() const
{
    QByteArray text;
    for (const Line &line : m_lines)
        text += line.text + line.end;
    return text;
}

bool ProfileFile::save() const
{
    // A profile from fromBytes has an empty path, so it is never written.
    return !m_readFailed && !m_path.isEmpty() && WriteFileAtomically(m_path, bytes());
}
