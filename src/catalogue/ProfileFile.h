#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A Windows-style profile (ini) file: "[section]" header lines and "key=value" lines.
// Section and key names match without regard to letter case, as on the system the format
// comes from. Writing a key replaces its line in place or adds it at the end of its
// section; every other byte stays as it was, line ends and zero bytes included, so a file
// that an editor saved in another form (UTF-16, say) keeps whatever this program does not
// own. save() replaces the whole file atomically.
class ProfileFile
{
public:
    // The largest settings file read; a larger one counts as unreadable.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // Reads the file; a missing file gives an empty profile, and so does one that exists
    // but cannot be read, which is then never written (see readFailed).
    explicit ProfileFile(const QString &path);
    // A profile of the given bytes, held in memory only: save() fails.
    static ProfileFile fromBytes(const QByteArray &bytes);

    // True when the file exists but could not be read (no permission, an I/O error, larger
    // than MaxBytes): its content is unknown, so save() refuses to replace it.
    bool readFailed() const { return m_readFailed; }

    std::optional<QByteArray> readString(QByteArrayView section, QByteArrayView key) const;
    // The value as an integer (see ParseProfileInteger), or the default when the key is
    // missing or its value is not a number.
    int readInteger(QByteArrayView section, QByteArrayView key, int defaultValue) const;
    bool readBool(QByteArrayView section, QByteArrayView key, bool defaultValue) const;

    void writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void writeInteger(QByteArrayView section, QByteArrayView key, int value);
    void writeBool(QByteArrayView section, QByteArrayView key, bool value);

    // The content as save() writes it.
    QByteArray bytes() const;
    bool save() const;
    const QString &path() const { return m_path; }

private:
    // A line's text and the line break that ended it in the file ("\r\n", "\n", "\r", or
    // nothing for a last line without one).
    struct Line {
        QByteArray text;
        QByteArray end;
    };

    ProfileFile() = default;
    void parse(const QByteArray &bytes);
    qsizetype findSection(QByteArrayView section) const;
    qsizetype findKey(qsizetype sectionLine, QByteArrayView key) const;
    void insertLine(qsizetype at, const QByteArray &text);

    QString m_path;
    QList<Line> m_lines;
    bool m_readFailed = false;
};

// Reads a profile value as a 32-bit integer: "0x"/"0X" followed by hexadecimal digits when
// the text is longer than two characters; otherwise leading blanks, an optional sign, and
// either "$" with hexadecimal digits or decimal digits, with nothing after the number.
// Nothing when the text is not such a number or does not fit.
std::optional<int> ParseProfileInteger(QByteArrayView text);
