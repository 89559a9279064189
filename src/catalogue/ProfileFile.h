#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

// A Windows-style profile (ini) file: "[section]" header lines and "key=value" lines.
// Section and key names match without regard to letter case, as on the system the format
// comes from. Writing a key replaces its line in place or adds it at the end of its
// section, so other sections, keys, comments and blank lines stay as they were; save()
// replaces the whole file atomically.
class ProfileFile
{
public:
    // Reads the file; a missing or unreadable file gives an empty profile.
    explicit ProfileFile(const QString &path);

    std::optional<QByteArray> readString(QByteArrayView section, QByteArrayView key) const;
    // The value as an integer (see ParseProfileInteger), or the default when the key is
    // missing or its value is not a number.
    int readInteger(QByteArrayView section, QByteArrayView key, int defaultValue) const;
    bool readBool(QByteArrayView section, QByteArrayView key, bool defaultValue) const;

    void writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void writeInteger(QByteArrayView section, QByteArrayView key, int value);
    void writeBool(QByteArrayView section, QByteArrayView key, bool value);

    bool save() const;
    const QString &path() const { return m_path; }

private:
    qsizetype findSection(QByteArrayView section) const;
    qsizetype findKey(qsizetype sectionLine, QByteArrayView key) const;

    QString m_path;
    QByteArrayList m_lines;
};

// Reads a profile value as a 32-bit integer: "0x"/"0X" followed by hexadecimal digits when
// the text is longer than two characters; otherwise leading blanks, an optional sign, and
// either "$" with hexadecimal digits or decimal digits, with nothing after the number.
// Nothing when the text is not such a number or does not fit.
std::optional<int> ParseProfileInteger(QByteArrayView text);
