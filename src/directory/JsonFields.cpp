#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonValue>

JsonFields::JsonFields(const QJsonObject &object, qsizetype entry)
    : m_object(object)
    , m_entry(entry)
{
}

void JsonFields::fail(const char *key, const char *problem)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("entry %1: \"%2\" %3").arg(m_entry + 1).arg(QLatin1String(key), QLatin1String(problem));
}

QString JsonFields::text(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return {};
    if (!value.isString()) {
        fail(key, "is not a text");
        return {};
    }
    QString result = value.toString();
    if (result.size() > MaxFieldChars) {
        fail(key, "is too long");
        return {};
    }
    return result;
}

QString JsonFields::requiredText(const char *key)
{
    if (!m_object.contains(QLatin1String(key)) || m_object.value(QLatin1String(key)).isNull()) {
        fail(key, "is missing");
        return {};
    }
    return text(key);
}

qint64 JsonFields::number(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return 0;
    if (!value.isDouble()) {
        fail(key, "is not a number");
        return 0;
    }
    const double number = value.toDouble();
    // Counts and bit rates: anything out of this range is no count.
    if (!(number >= -1e15 && number <= 1e15)) {
        fail(key, "is out of range");
        return 0;
    }
    return qint64(number);
}

bool JsonFields::flag(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isBool())
        return value.toBool();
    return number(key) != 0;
}

QStringList JsonFields::texts(const char *key)
{
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (value.isNull() || value.isUndefined())
        return {};
    if (!value.isArray()) {
        fail(key, "is not a list");
        return {};
    }
    QStringList result;
    qsizetype total = 0;
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString()) {
            fail(key, "holds something other than texts");
            return {};
        }
        result.append(item.toString());
        total += result.constLast().size();
        if (total > MaxFieldChars) {
            fail(key, "is too long");
            return {};
        }
    }
    return result;
}
