#pragma once

#include <QStringView>

#include <optional>

// An XMLTV time, "YYYYMMDDhhmmss" (fields may be left off from the right, down to the day)
// followed by an optional offset: "+0300", "-0530", "+03:00", or "UTC"/"GMT"/"Z". Gives the
// seconds since 1970-01-01 UTC, or nothing for a time that cannot be read.
//
// A time without an offset is UTC: xmltv.dtd says so ("if no explicit timezone is given,
// UTC is assumed"), even though some players take it as the viewer's local time.
std::optional<qint64> ParseXmltvTime(QStringView text);
