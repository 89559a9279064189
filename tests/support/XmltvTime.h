#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

// A moment as an XMLTV guide writes it, in UTC.
inline QByteArray XmltvTime(qint64 utc)
{
    return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc()).toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8()
        + " +0000";
}
