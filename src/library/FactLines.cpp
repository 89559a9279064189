/*
 * Writes and reads the one-line records of the side files. Each fact type has three parts: a line
 * writer, a byte counter that sizes the line from the encoded fields plus its separators without
 * building it, and a reader that returns the link and fact or nothing. Links and text fields are
 * percent-encoded so their own tabs and newlines cannot break the tab-separated layout, and
 * numbers are written plain. Readers reject a line with the wrong number of fields, an empty link
 * or a fact that reads as empty, so a bad line is dropped on its own.
 */
#include "FactLines.h"

#include "M3uAttributes.h"
#include "M3uCatchupAttributes.h"
#include "SideFileLines.h"

#include <QList>

#include <cmath>

namespace {

// Beyond any gain that can be reached: a correction larger than the whole range.
constexpr int MaxNudge = 36;

// The tab-separated fields of a line. Only blanks and a carriage return an editor may have
// left at its ends go: a tab there is an empty field (a referrer without a user agent).
QList<QByteArray> fieldsOf(QByteArrayView line)
{
    // A tab is not treated as blank, so an empty field at either end survives: "link\tref\t\r\n"
    // still splits into three fields, the last one empty.
    const auto blank = [](char byte) {
        return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\v' || byte == '\f';
    };
    while (!line.isEmpty() && blank(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && blank(line.back()))
        line.chop(1);
    return line.toByteArray().split('\t');
}

QByteArray figures(const StationGain &gain)
{
    // A learned gain of -6.5 with a nudge of 2 gives "-6.5\t2\t", ready for the link to follow.
    return QByteArray::number(gain.learned, 'f', 1) + '\t' + QByteArray::number(gain.nudge) + '\t';
}

QByteArray hours(double shift)
{
    // Seventeen significant digits let a double read back as the same value; 2.5 writes as "2.5".
    return QByteArray::number(shift, 'g', 17);
}

} // namespace

QByteArray RequestLine::line(const QByteArray &link, const StreamRequest &request)
{
    return link.toPercentEncoding() + '\t' + request.referrer.toPercentEncoding() + '\t'
        + request.userAgent.toPercentEncoding() + '\n';
}

qint64 RequestLine::lineBytes(const QByteArray &link, const StreamRequest &request)
{
    // The three extra bytes are the two tabs and the newline.
    return PercentEncodedSize(link) + PercentEncodedSize(request.referrer) + PercentEncodedSize(request.userAgent) + 3;
}

std::optional<std::pair<QByteArray, StreamRequest>> RequestLine::read(QByteArrayView line)
{
    const QList<QByteArray> fields = fieldsOf(line);
    // A link with both a referrer and a user-agent field is required, even if one of them is
    // empty.
    if (fields.size() != 3 || fields[0].isEmpty())
        return std::nullopt;
    const StreamRequest request{QByteArray::fromPercentEncoding(fields[1]), QByteArray::fromPercentEncoding(fields[2])};
    // A request that reports itself empty has nothing to store, so the line is dropped.
    if (request.isEmpty())
        return std::nullopt;
    return std::pair{QByteArray::fromPercentEncoding(fields[0]), request};
}

QByteArray LogoLine::line(const QByteArray &link, const QByteArray &logo)
{
    return link.toPercentEncoding() + '\t' + logo.toPercentEncoding() + '\n';
}

qint64 LogoLine::lineBytes(const QByteArray &link, const QByteArray &logo)
{
    return PercentEncodedSize(link) + PercentEncodedSize(logo) + 2;
}

std::optional<std::pair<QByteArray, QByteArray>> LogoLine::read(QByteArrayView line)
{
    const QList<QByteArray> fields = fieldsOf(line);
    // Both the link and the logo must be present.
    if (fields.size() != 2 || fields[0].isEmpty() || fields[1].isEmpty())
        return std::nullopt;
    return std::pair{QByteArray::fromPercentEncoding(fields[0]), QByteArray::fromPercentEncoding(fields[1])};
}

QByteArray GainLine::line(const QByteArray &link, const StationGain &gain)
{
    return figures(gain) + link.toPercentEncoding() + '\n';
}

qint64 GainLine::lineBytes(const QByteArray &link, const StationGain &gain)
{
    // figures already holds both tabs, so only the newline is added.
    return figures(gain).size() + PercentEncodedSize(link) + 1;
}

// A line of exactly three fields, split without copying it.
std::optional<std::pair<QByteArray, StationGain>> GainLine::read(QByteArrayView line)
{
    // trimmed() also strips tabs at the ends, unlike fieldsOf; an empty link field fails the next
    // check either way.
    line = line.trimmed();
    const qsizetype firstTab = line.indexOf('\t');
    const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
    // Rejects fewer than two tabs, a third tab, or nothing after the second one; "-6.5\t2\tlink"
    // splits at positions 4 and 6.
    if (secondTab < 0 || line.indexOf('\t', secondTab + 1) >= 0 || secondTab + 1 == line.size())
        return std::nullopt;
    bool learnedOk = false;
    bool nudgeOk = false;
    const double learned = line.first(firstTab).toDouble(&learnedOk);
    const int nudge = line.sliced(firstTab + 1, secondTab - firstTab - 1).toInt(&nudgeOk);
    // The gain must be a finite number within StationGain's range, and the nudge at most MaxNudge
    // either way.
    if (!learnedOk || !nudgeOk || !std::isfinite(learned) || learned < StationGain::Minimum
        || learned > StationGain::Maximum || std::abs(nudge) > MaxNudge)
        return std::nullopt;
    const QByteArray link = QByteArray::fromPercentEncoding(line.sliced(secondTab + 1).toByteArray());
    // A decoded link must not be empty, and a "%0A" in it would decode to a line break, which a
    // link cannot hold.
    if (link.isEmpty() || link.contains('\n'))
        return std::nullopt;
    return std::pair{link, StationGain{learned, nudge}};
}

QByteArray GuideLine::line(const QByteArray &link, const GuideFacts &guide)
{
    return link.toPercentEncoding() + '\t' + guide.id.toPercentEncoding() + '\t' + hours(guide.shiftHours) + '\n';
}

qint64 GuideLine::lineBytes(const QByteArray &link, const GuideFacts &guide)
{
    // Three extra bytes for the two tabs and the newline.
    return PercentEncodedSize(link) + PercentEncodedSize(guide.id) + hours(guide.shiftHours).size() + 3;
}

std::optional<std::pair<QByteArray, GuideFacts>> GuideLine::read(QByteArrayView line)
{
    const QList<QByteArray> fields = fieldsOf(line);
    bool numberOk = false;
    // With any field count but three, numberOk stays false and the line is rejected.
    const double shift = fields.size() == 3 ? fields[2].toDouble(&numberOk) : 0;
    if (!numberOk || !IsM3uHours(shift) || fields[0].isEmpty())
        return std::nullopt;
    const GuideFacts guide{QByteArray::fromPercentEncoding(fields[1]), shift};
    // No id and no shift means nothing was stored for the link.
    if (guide.isEmpty())
        return std::nullopt;
    return std::pair{QByteArray::fromPercentEncoding(fields[0]), guide};
}

QByteArray CatchupLine::line(const QByteArray &link, const CatchupFacts &catchup)
{
    // The trimmed attribute text becomes a single encoded field.
    return link.toPercentEncoding() + '\t' + M3uCatchupAttributesText(catchup).trimmed().toPercentEncoding() + '\n';
}

qint64 CatchupLine::lineBytes(const QByteArray &link, const CatchupFacts &catchup)
{
    // Counts the same trimmed text that line encodes, so the two stay in step.
    return PercentEncodedSize(link) + PercentEncodedSize(M3uCatchupAttributesText(catchup).trimmed()) + 2;
}

std::optional<std::pair<QByteArray, CatchupFacts>> CatchupLine::read(QByteArrayView line)
{
    const QList<QByteArray> fields = fieldsOf(line);
    if (fields.size() != 2 || fields[0].isEmpty())
        return std::nullopt;
    const CatchupFacts catchup = M3uCatchupAttributes::read(QByteArray::fromPercentEncoding(fields[1])).facts();
    // A station whose attributes give no catchup mode has no archive, so the line is dropped.
    if (catchup.mode == CatchupFacts::Mode::None)
        return std::nullopt;
    return std::pair{QByteArray::fromPercentEncoding(fields[0]), catchup};
}
