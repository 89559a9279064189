/*
 * Turns a channel's stream link and catch-up facts into the link that plays one programme from its
 * archive, or a translated reason why none can be made. CatchupLink checks the programme's length
 * and start against the archive's window, then templateFor picks a template by mode, and a Filler
 * replaces the template's placeholders with the programme's times, lengths or catch-up id. The
 * first check or step that fails returns its reason and stops the rest. The process's time zone is
 * read again before the calendar fields are filled.
 */
#include "CatchupLink.h"

#include <QCoreApplication>
#include <QList>

#include <ctime>
#include <optional>

namespace {

using Mode = CatchupFacts::Mode;

constexpr qint64 SecondsPerDay = 24 * 60 * 60;

// A template, or why the mode cannot make one.
struct Template {
    QByteArray text;
    // Empty when text can be used; templateFor fills one of the two, and CatchupLink looks only at
    // this one.
    QString reason;
};

// kind is a literal marked with QT_TRANSLATE_NOOP in the same context, so it is translated here,
// when the message is built.
QString notMadeFrom(const char *kind, const QByteArray &link)
{
    return QCoreApplication::translate("CatchupLink", "The archive link cannot be made: \"%1\" is not %2.").arg(QString::fromUtf8(link), QCoreApplication::translate("CatchupLink", kind));
}

// A stream link cut after its path: what comes before its last part (with the slash), the
// last part, and the query (with its "?"); nothing when the link has no path.
struct LinkParts {
    QByteArray folder;
    QByteArray file;
    QByteArray query;
};

std::optional<LinkParts> partsOf(const QByteArray &link)
{
    const qsizetype queryAt = link.indexOf('?');
    const QByteArray base = queryAt < 0 ? link : link.first(queryAt);
    const qsizetype schemeEnd = base.indexOf("://");
    if (schemeEnd <= 0 || base.indexOf('/', schemeEnd + 3) < 0)
        return std::nullopt;
    const qsizetype lastSlash = base.lastIndexOf('/');
    return LinkParts{base.first(lastSlash + 1), base.sliced(lastSlash + 1),
                     queryAt < 0 ? QByteArray() : link.sliced(queryAt)};
}

// A Flussonic server names its archive after the live stream's own name: MPEG-TS plays on from
// a moment, HLS gives a programme that has ended as a file of its length (seekable), and the
// one on now from its start to live.
Template flussonicTemplate(const QByteArray &link, bool ended)
{
    const std::optional<LinkParts> parts = partsOf(link);
    // Only a last part that is exactly "mpegts" takes the MPEG-TS form; "mpegts.ts" does not.
    if (parts && parts->file == "mpegts")
        return {parts->folder + "timeshift_abs-{utc}.ts" + parts->query, {}};
    // The size test refuses a bare ".m3u8", whose name would be empty. "index.m3u8" for an ended
    // programme becomes "index-{utc}-{duration}.m3u8".
    if (parts && parts->file.endsWith(".m3u8") && parts->file.size() > 5) {
        const QByteArray name = parts->file.chopped(5);
        return {parts->folder + name + (ended ? "-{utc}-{duration}.m3u8" : "-{utc}-now.m3u8") + parts->query, {}};
    }
    return {{}, notMadeFrom(QT_TRANSLATE_NOOP("CatchupLink", "a Flussonic stream link (.../mpegts or .../NAME.m3u8)"), link)};
}

// Xtream Codes: "http://host/[live/]user/password/ID[.ext]", without a query.
Template xtreamCodesTemplate(const QByteArray &link)
{
    const std::optional<LinkParts> parts = partsOf(link);
    const qsizetype schemeEnd = link.indexOf("://");
    if (parts && parts->query.isEmpty()) {
        // partsOf has already found a slash after the host, so pathAt is never -1 here.
        const qsizetype pathAt = link.indexOf('/', schemeEnd + 3);
        QList<QByteArray> path = link.sliced(pathAt + 1).split('/');
        if (!path.isEmpty() && path.first() == "live")
            path.removeFirst();
        // The extension starts at the first dot of the last part; with fewer or more than three
        // parts no dot is sought, and path.value(2) gives an empty id that the next test refuses.
        const qsizetype dot = path.size() == 3 ? path[2].indexOf('.') : -1;
        const QByteArray id = dot < 0 ? path.value(2) : path[2].first(dot);
        if (path.size() == 3 && !path[0].isEmpty() && !path[1].isEmpty() && !id.isEmpty()) {
            const QByteArray extension = dot < 0 ? QByteArray(".ts") : path[2].sliced(dot);
            return {link.first(pathAt) + "/timeshift/" + path[0] + '/' + path[1] + "/{duration:60}/{Y}-{m}-{d}:{H}-{M}/"
                        + id + extension,
                    {}};
        }
    }
    return {{}, notMadeFrom(QT_TRANSLATE_NOOP("CatchupLink", "an Xtream Codes stream link (http://host/user/password/ID)"),
                            link)};
}

Template templateFor(const QByteArray &link, const CatchupFacts &facts, bool ended)
{
    const QString noSource = QCoreApplication::translate("CatchupLink", "The channel's list gives no template for its archive links (catchup-source).");
    switch (facts.mode) {
    case Mode::None:
        break;
    case Mode::Default:
        return facts.source.isEmpty() ? Template{{}, noSource} : Template{facts.source, {}};
    case Mode::Append:
        return facts.source.isEmpty() ? Template{{}, noSource} : Template{link + facts.source, {}};
    case Mode::Shift:
        // A "?" anywhere in the link counts as a query, so the pair is added with "&".
        return {link + (link.contains('?') ? '&' : '?') + "utc={utc}&lutc={lutc}", {}};
    case Mode::Flussonic:
        return flussonicTemplate(link, ended);
    case Mode::XtreamCodes:
        return xtreamCodesTemplate(link);
    case Mode::Vod:
        return {facts.source.isEmpty() ? QByteArray("{catchup-id}") : facts.source, {}};
    }
    // Mode::None breaks out of the switch to here.
    return {{}, QCoreApplication::translate("CatchupLink", "This channel has no archive.")};
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A name of letters, digits, "-" and "_", beginning with a letter; "{" with anything else
// inside is written as it is.
bool isPlaceholderName(QByteArrayView name)
{
    // A text such as "{ a }" or "{1}" is therefore kept as written instead of failing as an
    // unknown placeholder.
    if (name.isEmpty() || !isAsciiLetter(name[0]))
        return false;
    for (const char c : name) {
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_')
            return false;
    }
    return true;
}

// Fills a template's placeholders for one programme.
class Filler
{
public:
    Filler(const CatchupProgramme &programme, qint64 nowUtc, double correctionHours)
        : m_programme(programme)
        , m_now(nowUtc)
        , m_correction(qRound64(correctionHours * 3600))
    {
    }

    // Scans the template once. At each "{" or "${" it reads up to the next "}", and when the part
    // before any ":" is not a placeholder name it copies a single byte and goes on. An unmatched
    // "{" or a lone "$" is therefore copied unchanged.
    CatchupLinkResult fill(const QByteArray &text) const
    {
        QByteArray link;
        qsizetype i = 0;
        while (i < text.size()) {
            const bool dollar = text[i] == '$' && text.sliced(i).startsWith("${");
            const qsizetype open = dollar ? i + 1 : i;
            // When dollar is true, startsWith("${") has shown that text[open] exists.
            const qsizetype close = text[open] == '{' ? text.indexOf('}', open) : -1;
            const QByteArrayView inside = close < 0 ? QByteArrayView() : QByteArrayView(text).sliced(open + 1, close - open - 1);
            const qsizetype colon = inside.indexOf(':');
            const QByteArrayView name = colon < 0 ? inside : inside.first(colon);
            if (!isPlaceholderName(name)) {
                link += text[i++];
                continue;
            }
            const std::optional<QByteArrayView> argument =
                colon < 0 ? std::nullopt : std::optional<QByteArrayView>(inside.sliced(colon + 1));
            // Includes the "$" and both braces, so the message quotes the placeholder as written.
            const QByteArrayView written = QByteArrayView(text).sliced(i, close + 1 - i);
            QString reason;
            const std::optional<QByteArray> value = expand(dollar, name, argument, reason);
            if (!value) {
                // An empty reason means no name matched; expand sets its own reason only for a
                // catch-up id that is missing.
                return {{}, reason.isEmpty() ? QCoreApplication::translate("CatchupLink", "The archive link's template holds \"%1\", which the player does not know.")
                                                   .arg(QString::fromUtf8(written))
                                             : reason};
            }
            link += *value;
            i = close + 1;
        }
        return {link, {}};
    }

private:
    std::optional<QByteArray> expand(bool dollar, QByteArrayView name, std::optional<QByteArrayView> argument,
                                     QString &reason) const
    {
        // Times and lengths come first and are the only names that take an argument or the "$"
        // form. Any other name with either of them is unknown.
        if (const std::optional<qint64> moment = momentNamed(dollar, name))
            return argument ? calendar(*moment, *argument) : QByteArray::number(*moment);
        if (const std::optional<qint64> seconds = lengthNamed(dollar, name))
            return argument ? divided(*seconds, *argument) : QByteArray::number(*seconds);
        if (dollar || argument)
            return std::nullopt;
        // A single letter, as in "{H}", is one calendar field of the programme's start.
        if (name.size() == 1 && QByteArrayView("YmdHMS").contains(name[0]))
            return calendar(m_programme.startUtc, name);
        // An empty id sets the reason and then reaches the nullopt below.
        if (name == "catchup-id") {
            if (m_programme.catchupId.isEmpty())
                reason = QCoreApplication::translate("CatchupLink", "The guide gives no catch-up id for this programme, which its archive link needs.");
            else
                return m_programme.catchupId;
        }
        return std::nullopt;
    }

    // The two forms use different names: "{start}" and "${utc}" are both unknown.
    std::optional<qint64> momentNamed(bool dollar, QByteArrayView name) const
    {
        if (dollar ? name == "start" : name == "utc")
            return m_programme.startUtc;
        if (dollar ? name == "end" : name == "utcend")
            return m_programme.endUtc;
        if (dollar ? name == "now" || name == "timestamp" : name == "lutc")
            return m_now;
        return std::nullopt;
    }

    std::optional<qint64> lengthNamed(bool dollar, QByteArrayView name) const
    {
        // Clamped at zero and known in both forms; duration is known only in braces.
        if (name == "offset")
            return qMax<qint64>(0, m_now - m_programme.startUtc);
        if (!dollar && name == "duration")
            return m_programme.endUtc - m_programme.startUtc;
        return std::nullopt;
    }

    // Seconds in whole units of a divider given in seconds, such as 60 for minutes.
    static std::optional<QByteArray> divided(qint64 seconds, QByteArrayView divider)
    {
        bool ok = false;
        const qint64 unit = divider.toLongLong(&ok);
        // A unit below one would divide by zero or give a negative count. 5400 seconds with "60"
        // gives "90"; the division drops any remainder, so 90 seconds give "1".
        if (!ok || unit < 1)
            return std::nullopt;
        return QByteArray::number(seconds / unit);
    }

    // The local calendar time of a moment, moved by the correction, in a form of the letters Y,
    // m, d, H, M and S; anything else in the form is written as it is.
    std::optional<QByteArray> calendar(qint64 utc, QByteArrayView form) const
    {
        if (form.isEmpty())
            return std::nullopt;
        // The correction moves the moment before local conversion: 1.5 hours adds 5400 seconds.
        const std::time_t moment = std::time_t(utc + m_correction);
        std::tm local{};
        // When the conversion fails, expand's caller reports the placeholder as unknown.
        if (!localtime_r(&moment, &local))
            return std::nullopt;
        const auto twoDigits = [](int value) { return QByteArray::number(value).rightJustified(2, '0'); };
        QByteArray text;
        for (const char letter : form) {
            switch (letter) {
            // The year is padded to four digits and the other fields to two, so a form of "Y-m-d"
            // gives four digits, a dash, two digits, a dash and two digits.
            case 'Y': text += QByteArray::number(local.tm_year + 1900).rightJustified(4, '0'); break;
            case 'm': text += twoDigits(local.tm_mon + 1); break;
            case 'd': text += twoDigits(local.tm_mday); break;
            case 'H': text += twoDigits(local.tm_hour); break;
            case 'M': text += twoDigits(local.tm_min); break;
            case 'S': text += twoDigits(local.tm_sec); break;
            default: text += letter; break;
            }
        }
        return text;
    }

    // Held by reference: a Filler must not outlive the programme, which holds in CatchupLink
    // because the Filler is a temporary there.
    const CatchupProgramme &m_programme;
    const qint64 m_now;
    const qint64 m_correction;
};

} // namespace

qint64 CatchupArchiveStart(const CatchupFacts &facts, qint64 nowUtc)
{
    // A days value of zero or less falls back to DefaultCatchupDays, so with 3 days the earliest
    // start is nowUtc - 259200.
    return nowUtc - qint64(facts.days > 0 ? facts.days : DefaultCatchupDays) * SecondsPerDay;
}

bool InCatchupArchive(const CatchupFacts &facts, qint64 startUtc, qint64 nowUtc)
{
    // A programme on now qualifies because only its start is compared; its end may lie in the
    // future.
    return facts.mode != Mode::None && startUtc <= nowUtc && startUtc >= CatchupArchiveStart(facts, nowUtc);
}

CatchupLinkResult CatchupLink(const QByteArray &streamLink, const CatchupFacts &facts,
                              const CatchupProgramme &programme, qint64 nowUtc)
{
    if (facts.mode == Mode::None)
        return {{}, QCoreApplication::translate("CatchupLink", "This channel has no archive.")};
    // Rejecting a zero or negative length keeps {duration} positive.
    if (programme.endUtc <= programme.startUtc)
        return {{}, QCoreApplication::translate("CatchupLink", "The guide gives this programme no length.")};
    if (programme.startUtc > nowUtc)
        return {{}, QCoreApplication::translate("CatchupLink", "This programme has not begun yet.")};
    // Programmes that have not begun were turned away above, so a failure here means the programme
    // is older than the archive.
    if (!InCatchupArchive(facts, programme.startUtc, nowUtc)) {
        const int days = facts.days > 0 ? facts.days : DefaultCatchupDays;
        return {{}, QCoreApplication::translate("CatchupLink", "This programme is older than the channel's archive, which keeps %n day(s).", nullptr, days)};
    }
    // Whether the programme has ended only decides between the two Flussonic HLS forms.
    const Template made = templateFor(streamLink, facts, programme.endUtc <= nowUtc);
    if (!made.reason.isEmpty())
        return {{}, made.reason};
    // The zone may have changed since the last link: the calendar fields follow the one of now.
    tzset();
    return Filler(programme, nowUtc, facts.correctionHours).fill(made.text);
}
