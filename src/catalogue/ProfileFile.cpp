#include "ProfileFile.h"

#include "ListFile.h"


namespace {

bool isSectionHeader(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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
        const std::optional<qint64> value = parseDigits(text.sliced(2), 16);
        return value ? std::optional<int>(int(quint32(*value))) : std::nullopt;
    }

    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const bool hexadecimal = i < text.size() && text[i] == '$';
    const std::optional<qint64> magnitude = parseDigits(text.sliced(qMin(text.size(), i + (hexadecimal ? 1 : 0))), hexadecimal ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    if (hexadecimal)
        return int(quint32(negative ? -*magnitude : *magnitude));
    const qint64 value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    const std::optional<LineList> lines = ReadListFile(path);
    for (qsizetype i = 0; lines && i < lines->size(); ++i)
        m_lines.append(lines->at(i));
}

qsizetype ProfileFile::findSection(QByteArrayView section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (isSectionHeader(m_lines[i])) {
            const QByteArray trimmed = m_lines[i].trimmed();
            if (sameName(QByteArrayView(trimmed).sliced(1, trimmed.size() - 2).trimmed(), section))
                return i;
        }
    }
    return -1;
}

qsizetype ProfileFile::findKey(qsizetype sectionLine, QByteArrayView key) const
{
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !isSectionHeader(m_lines[i]); ++i) {
        const qsizetype equals = m_lines[i].indexOf('=');
        if (equals > 0 && sameName(QByteArrayView(m_lines[i]).first(equals).trimmed(), key))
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
    const QByteArray &line = m_lines[keyLine];
    return line.mid(line.indexOf('=') + 1).trimmed();
}

int ProfileFile::readInteger(QByteArrayView section, QByteArrayView key, int defaultValue) const
{
    const std::optional<QByteArray> text = readString(section, key);
    const std::optional<int> value = text ? ParseProfileInteger(*text) : std::nullopt;
    return value.value_or(defaultValue);
}

bool ProfileFile::readBool(QByteArrayView section, QByteArrayView key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const QByteArray line = key.toByteArray() + '=' + value.toByteArray();
    qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        m_lines.append('[' + section.toByteArray() + ']');
        m_lines.append(line);
        return;
    }
    const qsizetype keyLine = findKey(sectionLine, key);
    if (keyLine >= 0) {
        m_lines[keyLine] = line;
        return;
    }
    // A new key goes after the last key line of its section, before any blank lines that
    // separate it from the next section.
    qsizetype insertAt = sectionLine + 1;
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !isSectionHeader(m_lines[i]); ++i) {
        if (!m_lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, line);
}

void ProfileFile::writeInteger(QByteArrayView section, QByteArrayView key, int value)
{
    writeString(section, key, QByteArray::number(value));
}

void ProfileFile::writeBool(QByteArrayView section, QByteArrayView key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

bool ProfileFile::save() const
{
    QByteArray text;
    for (const QByteArray &line : m_lines)
        text += line + "\r\n";
    return WriteFileAtomically(m_path, text);
}
