#pragma once

#include "JsonScanner.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <initializer_list>

// A text field of a directory's entry longer than this is not a name or a link.
inline constexpr qsizetype MaxFieldChars = 16384;

// Reads the fields of one entry of a directory's answer by the types its documentation
// gives them. Unknown values may be null or missing; a field of another type, a required one
// missing, or a text over MaxFieldChars makes the whole entry wrong: the first such field is
// named by error(). Only the members asked for are kept, as they stand in the bytes; the
// others are checked and passed over.
class JsonFields
{
public:
    explicit JsonFields(std::initializer_list<const char *> keys);

    // Reads the object that comes next in the scanner as the entry numbered `entry`, from 0.
    // False when the bytes are at fault (the scanner says why).
    bool read(JsonScanner &scanner, qsizetype entry);

    QString text(const char *key);
    QString requiredText(const char *key);
    qint64 number(const char *key);
    // true, 1 or any non-zero number; false, 0, null or missing are false.
    bool flag(const char *key);
    QStringList texts(const char *key);

    // Checked as text() and texts() check, but not decoded: for entries few of which are shown.
    // A null or missing field gives a Missing token.
    JsonToken checkedText(const char *key);
    JsonToken checkedRequiredText(const char *key);
    JsonToken checkedTexts(const char *key);

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    const JsonToken &value(const char *key) const;
    void fail(const char *key, const char *problem);

    QVarLengthArray<QByteArrayView, 12> m_keys;
    QVarLengthArray<JsonToken, 12> m_values;
    qsizetype m_entry = 0;
    QString m_error;
};

// The texts of a list that JsonFields::checkedTexts() gave.
QStringList JsonTextsValue(const JsonToken &list);
