/*
 * Turns the catch-up attributes of M3U lines into CatchupFacts and back. read collects the raw
 * values of one line, over fills its gaps from the header's values, and facts interprets them:
 * mode names through ModeNames, day counts through daysIn, the correction through M3uHours.
 * M3uCatchupAttributesText writes the facts with the first name of each mode, and
 * CatchupFactsFitM3u says whether that writing reads back the same.
 */
#include "M3uCatchupAttributes.h"

#include "M3uAttributes.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

using Mode = CatchupFacts::Mode;

// The names lists give each mode; the first of a mode is the one written.
constexpr std::array<std::pair<const char *, Mode>, 10> ModeNames{{
    {"default", Mode::Default},
    {"append", Mode::Append},
    {"shift", Mode::Shift},
    {"timeshift", Mode::Shift},
    {"flussonic", Mode::Flussonic},
    {"flussonic-hls", Mode::Flussonic},
    {"flussonic-ts", Mode::Flussonic},
    {"fs", Mode::Flussonic},
    {"xc", Mode::XtreamCodes},
    {"vod", Mode::Vod},
}};

// Names are compared trimmed and ignoring case; one not in the table gives Mode::None, which facts
// takes as no archive.
Mode modeNamed(const QByteArray &text)
{
    const QByteArray name = text.trimmed();
    for (const auto &[known, mode] : ModeNames) {
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return mode;
    }
    return Mode::None;
}

// The first row of a mode wins, so Mode::Shift is written as "shift", never "timeshift"; a mode
// without a row, such as None, gives empty text, which M3uAttributeText leaves out.
QByteArray nameOf(Mode mode)
{
    for (const auto &[name, known] : ModeNames) {
        if (known == mode)
            return name;
    }
    return {};
}

// Whole days, more than none; 0 when the text says none or cannot be read.
int daysIn(const std::optional<QByteArray> &text)
{
    if (!text)
        return 0;
    bool ok = false;
    const qint64 days = text->trimmed().toLongLong(&ok);
    // Larger counts are cut to MaxDays; reading as a 64-bit number keeps "99999999999" from
    // wrapping an int before the cut.
    return ok && days > 0 ? int(qMin<qint64>(days, CatchupFacts::MaxDays)) : 0;
}

} // namespace

M3uCatchupAttributes M3uCatchupAttributes::read(QByteArrayView line)
{
    M3uCatchupAttributes attributes;
    attributes.mode = M3uAttribute(line, "catchup");
    // "catchup-type" is read only when "catchup" is absent, so "catchup" wins when both are given.
    if (!attributes.mode)
        attributes.mode = M3uAttribute(line, "catchup-type");
    attributes.source = M3uAttribute(line, "catchup-source");
    attributes.days = M3uAttribute(line, "catchup-days");
    attributes.legacyDays = M3uAttribute(line, "timeshift");
    if (!attributes.legacyDays)
        attributes.legacyDays = M3uAttribute(line, "tvg-rec");
    attributes.correction = M3uAttribute(line, "catchup-correction");
    return attributes;
}

M3uCatchupAttributes M3uCatchupAttributes::over(const M3uCatchupAttributes &defaults) const
{
    const auto either = [](const std::optional<QByteArray> &own, const std::optional<QByteArray> &fallback) {
        // An attribute present but empty still overrides the default; only an absent one falls
        // back.
        return own ? own : fallback;
    };
    return {either(mode, defaults.mode), either(source, defaults.source), either(days, defaults.days),
            either(legacyDays, defaults.legacyDays), either(correction, defaults.correction)};
}

// The older lists said "timeshift" or "tvg-rec" with the days alone, for what is now the
// "shift" mode.
CatchupFacts M3uCatchupAttributes::facts() const
{
    const int olderDays = daysIn(legacyDays);
    CatchupFacts facts;
    facts.mode = mode ? modeNamed(*mode) : Mode::None;
    // An absent or unknown mode with legacy days above zero becomes Shift.
    if (facts.mode == Mode::None && olderDays > 0)
        facts.mode = Mode::Shift;
    // Without a mode every field is reset, so facts without archive always equal CatchupFacts{}.
    if (facts.mode == Mode::None)
        return {};
    facts.source = source.value_or(QByteArray());
    facts.days = daysIn(days);
    // "catchup-days" wins; the legacy days fill in only when it is absent, zero or unreadable.
    if (facts.days == 0)
        facts.days = olderDays;
    facts.correctionHours = M3uHours(correction);
    return facts;
}

QByteArray M3uCatchupAttributesText(const CatchupFacts &facts)
{
    if (facts.mode == Mode::None)
        return {};
    const QByteArray days = facts.days > 0 ? QByteArray::number(facts.days) : QByteArray();
    // Seventeen significant digits write any double so that it reads back as the same value.
    const QByteArray correction = facts.correctionHours == 0 ? QByteArray()
                                                             : QByteArray::number(facts.correctionHours, 'g', 17);
    return M3uAttributeText("catchup", nameOf(facts.mode)) + M3uAttributeText("catchup-source", facts.source)
        + M3uAttributeText("catchup-days", days) + M3uAttributeText("catchup-correction", correction);
}

bool CatchupFactsFitM3u(const CatchupFacts &facts)
{
    // A channel without archive is written as nothing, so only default facts read back as they
    // were.
    if (facts.mode == Mode::None)
        return facts == CatchupFacts{};
    return FitsM3uAttribute(facts.source) && facts.days >= 0 && facts.days <= CatchupFacts::MaxDays
        && std::isfinite(facts.correctionHours) && std::abs(facts.correctionHours) <= 24;
}
