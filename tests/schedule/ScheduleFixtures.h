#pragma once

#include "ScheduleEntries.h"

#include <QByteArray>
#include <QString>

// Stations and programmes the schedule tests make.

// 2024-03-05 12:00:00 UTC, a Tuesday.
inline constexpr qint64 Noon = 1709640000;
inline constexpr qint64 Minute = 60;
inline constexpr qint64 Hour = 3600;

inline Station StationNamed(const QByteArray &name)
{
    return {name, "http://127.0.0.1:8000/" + name.toLower().replace(' ', '-'), {}, {}};
}
