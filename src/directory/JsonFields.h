#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// A text field of a directory's entry longer than this is not a name or a link.
inline constexpr qsizetype MaxFieldChars = 16384;

// Reads the fields of one entry of a directory's answer by the types its documentation
// gives them. Unknown values may be null or missing; a field of another type, a required one
// missing, or a text over MaxFieldChars makes the whole entry wrong: the first such field is
// named by error().
class JsonFields
{
public:
    JsonFields(const QJsonObject &object, qsizetype entry);

    QString text(const char *key);
    QString requiredText(const char *key);
    qint64 number(const char *key);
    // true, 1 or any non-zero number; false, 0, null or missing are false.
    bool flag(const char *key);
    QStringList texts(const char *key);

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    void fail(const char *key, const char *problem);

    const QJsonObject &m_object;
    const qsizetype m_entry;
    QString m_error;
};
