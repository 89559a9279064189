/*
 * Turns XMLTV time text into UTC seconds. The date and clock digits are checked field by field
 * against the calendar, the text after them becomes an offset, and the date becomes a day count by
 * arithmetic alone. Any part that cannot be read gives nothing.
 */
#include "GuideTime.h"

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Howard Hinnant's
// civil-date algorithm): plain arithmetic, as a guide holds millions of times.
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day)
{
    // Months count from March, so the leap day falls at the end of a year. For 1970-01-01 the year
    // becomes 1969, era 4, year of era 369, day of year 306 and day of era 135080, and 4 × 146097
    // + 135080 − 719468 gives 0.
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<qint64>(dayOfEra) - 719468;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads count ASCII digits starting at from, with no bounds check, so callers must keep from +
// count within text; any other character gives nothing.
std::optional<int> digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The offset east of UTC in seconds; nothing when it is not one that can be read.
std::optional<int> offsetSeconds(QStringView zone)
{
    if (zone.isEmpty() || zone == u"UTC" || zone == u"GMT" || zone == u"Z")
        return 0;
    if (zone[0] != u'+' && zone[0] != u'-')
        return std::nullopt;
    const int sign = zone[0] == u'-' ? -1 : 1;
    std::optional<int> hours;
    std::optional<int> minutes;
    // "+03:00", "+0300" and "+03" are told apart by their length. Any other length leaves hours
    // unset, so the offset is not read. For example, "-0530" gives −19800.
    if (zone.size() == 6 && zone[3] == u':') {
        hours = digitsAt(zone, 1, 2);
        minutes = digitsAt(zone, 4, 2);
    } else if (zone.size() == 5) {
        hours = digitsAt(zone, 1, 2);
        minutes = digitsAt(zone, 3, 2);
    } else if (zone.size() == 3) {
        hours = digitsAt(zone, 1, 2);
        minutes = 0;
    }
    if (!hours || !minutes || *hours > 14 || *minutes > 59)
        return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

} // namespace

std::optional<qint64> ParseXmltvTime(QStringView text)
{
    text = text.trimmed();
    qsizetype digits = 0;
    // Counts only leading ASCII digits, because isDigit alone would also accept digits of other
    // scripts. Only 8, 10, 12 or 14 digits pass, so every field is read whole.
    while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    if (digits < 8 || digits > 14 || digits % 2 != 0)
        return std::nullopt;
    // A field past the digits counts as zero, so eight digits give midnight of that day.
    const auto field = [&](qsizetype from) { return from < digits ? digitsAt(text, from, 2) : std::optional<int>(0); };
    const std::optional<int> year = digitsAt(text, 0, 4);
    const std::optional<int> month = digitsAt(text, 4, 2);
    const std::optional<int> day = digitsAt(text, 6, 2);
    const std::optional<int> hour = field(8);
    const std::optional<int> minute = field(10);
    const std::optional<int> second = field(12);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // A second of 60 is let through and lands on the first second of the next minute.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59
        || *second > 60)
        return std::nullopt;
    const std::optional<int> offset = offsetSeconds(text.sliced(digits).trimmed());
    if (!offset)
        return std::nullopt;
    const qint64 days = daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // The offset is subtracted, so 12:00 at "+0300" gives 09:00 UTC.
    return days * 86400 + *hour * 3600 + *minute * 60 + *second - *offset;
}
