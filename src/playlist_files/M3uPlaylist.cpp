/*
 * Reads M3U playlists line by line and writes them back. ReadM3u keeps what "#EXTINF:" and
 * "#EXTVLCOPT:" lines say as pending values and hands them to the next link line, the first
 * non-blank line not starting with '#'; "#EXTM3U" lines add guide links and catch-up defaults for
 * the info lines after them. FitsM3u and M3uText are the writing side: M3uText writes each station
 * in the form ReadM3u reads, and FitsM3u says whether a station can be written that way.
 */
#include "M3uPlaylist.h"

#include "InputLines.h"
#include "M3uAttributes.h"
#include "M3uCatchupAttributes.h"
#include "M3uGuideAttributes.h"

#include <QCoreApplication>

#include <optional>
#include <utility>

namespace {

// Tags are matched ignoring case; "#EXTINF:" includes its colon, so the name scan starts after it.
const QByteArray HeaderTag("#EXTM3U");
const QByteArray InfoTag("#EXTINF:");
const QByteArray OptionTag("#EXTVLCOPT:");
const QByteArray ReferrerOption("http-referrer=");
const QByteArray UserAgentOption("http-user-agent=");

bool isBlank(QByteArrayView line)
{
    return line.trimmed().isEmpty();
}

bool startsWithNoCase(QByteArrayView line, QByteArrayView prefix)
{
    return line.size() >= prefix.size() && line.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// The name is what follows the first comma outside the quoted attribute values; without
// such a comma the line names nothing.
std::optional<QByteArray> nameOfInfoLine(QByteArrayView line)
{
    bool quoted = false;
    // Quotes toggle while scanning, so a comma inside group-title="a,b" does not start the name.
    for (qsizetype i = InfoTag.size(); i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return line.sliced(i + 1).toByteArray();
    }
    return std::nullopt;
}

// The options that say what a stream's requests carry; others are passed over.
void readOption(QByteArrayView option, StreamRequest &request)
{
    // Option names match ignoring case; the value is everything after the '=', untrimmed.
    if (startsWithNoCase(option, ReferrerOption))
        request.referrer = option.sliced(ReferrerOption.size()).toByteArray();
    else if (startsWithNoCase(option, UserAgentOption))
        request.userAgent = option.sliced(UserAgentOption.size()).toByteArray();
}

// The attributes an entry keeps: its logo, its guide channel with the hours the guide's times
// move by, and its archive. Values are written between quotes: one holding a quote or a line
// break cannot be, and is left out (FitsM3u refuses such a station). A shift beyond what the
// reader takes is left out, as the reader would read it: a list written reads back as it was.
QByteArray infoAttributes(const PlaylistStation &station)
{
    // Zero is not written, since a missing tvg-shift reads back as 0.
    const QByteArray shift = IsM3uHours(station.guideShiftHours) && station.guideShiftHours != 0
        ? QByteArray::number(station.guideShiftHours, 'g', 17)
        : QByteArray();
    return M3uAttributeText("tvg-id", station.guideId) + M3uAttributeText("tvg-shift", shift)
        + M3uAttributeText("tvg-logo", station.logo) + M3uCatchupAttributesText(station.catchup);
}

InputError noLinkAfter(int infoLine)
{
    return InputError{infoLine, QCoreApplication::translate("M3uPlaylist", "no link follows this #EXTINF line")};
}

} // namespace

PlaylistContent ReadM3u(QByteArrayView text, qsizetype maxEntries)
{
    PlaylistContent playlist;
    std::optional<QByteArray> pendingName;
    StreamRequest pendingRequest;
    QByteArray pendingLogo;
    // 0 means no #EXTINF waits for its link; line numbers start at 1, so 0 is never a real line.
    int pendingInfoLine = 0;
    QByteArray pendingGuideId;
    double pendingGuideShift = 0;
    CatchupFacts pendingCatchup;
    // Defaults gather over every #EXTM3U line read so far, a later header's attributes overriding
    // earlier ones.
    M3uCatchupAttributes catchupDefaults;
    InputLineReader lines(text);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        if (startsWithNoCase(*line, HeaderTag)) {
            playlist.guideLinks += M3uGuideLinks(*line);
            catchupDefaults = M3uCatchupAttributes::read(*line).over(catchupDefaults);
        } else if (startsWithNoCase(*line, InfoTag)) {
            // A second #EXTINF before any link reports the first one as having no link, and its
            // values are replaced.
            if (pendingInfoLine != 0)
                playlist.unread.append(noLinkAfter(pendingInfoLine));
            pendingName = nameOfInfoLine(*line);
            pendingLogo = M3uAttribute(*line, "tvg-logo").value_or(QByteArray());
            pendingInfoLine = lines.lineNumber();
            pendingGuideId = M3uAttribute(*line, "tvg-id").value_or(QByteArray());
            pendingGuideShift = M3uGuideShift(*line);
            // The facts are worked out now against the headers read so far; a header after this
            // line does not change them.
            pendingCatchup = M3uCatchupAttributes::read(*line).over(catchupDefaults).facts();
        } else if (startsWithNoCase(*line, OptionTag)) {
            // Options are not reset by #EXTINF: they gather until the next link, and a later
            // option of the same kind replaces an earlier one.
            readOption(line->sliced(OptionTag.size()), pendingRequest);
        } else if (!isBlank(*line) && !line->startsWith('#')) {
            const QByteArray link = line->toByteArray();
            // A link with no #EXTINF before it, or whose #EXTINF has no comma, is named by itself.
            playlist.stations.append({pendingName.value_or(link), link, pendingRequest});
            playlist.stations.last().logo = std::exchange(pendingLogo, {});
            playlist.stations.last().guideId = std::exchange(pendingGuideId, {});
            playlist.stations.last().guideShiftHours = std::exchange(pendingGuideShift, 0);
            playlist.stations.last().catchup = std::exchange(pendingCatchup, {});
            // With maxEntries + 1 stations the rest of the text is not read.
            if (playlist.stations.size() > maxEntries)
                return playlist;
            pendingName.reset();
            pendingRequest = {};
            pendingInfoLine = 0;
        }
    }
    // An #EXTINF at the end with no link after it is still reported.
    if (pendingInfoLine != 0)
        playlist.unread.append(noLinkAfter(pendingInfoLine));
    return playlist;
}

bool IsHlsPlaylist(QByteArrayView text)
{
    InputLineReader lines(text);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        // Any line starting with "#EXT-X-", ignoring case and leading blanks, makes the text count
        // as HLS.
        if (startsWithNoCase(line->trimmed(), "#EXT-X-"))
            return true;
    }
    return false;
}

bool FitsM3u(const PlaylistStation &station)
{
    const auto hasBreak = [](const QByteArray &bytes) { return bytes.contains('\n') || bytes.contains('\r'); };
    // A link must neither be blank nor start with '#', since ReadM3u would take such a line for no
    // link or for a tag.
    return !hasBreak(station.name) && !hasBreak(station.link) && !isBlank(station.link)
        && !station.link.startsWith('#') && !hasBreak(station.request.referrer)
        && !hasBreak(station.request.userAgent) && FitsM3uAttribute(station.logo) && FitsM3uAttribute(station.guideId)
        && CatchupFactsFitM3u(station.catchup);
}

QByteArray M3uText(const QList<PlaylistStation> &stations)
{
    QByteArray text("#EXTM3U\n");
    for (const PlaylistStation &station : stations) {
        // The duration is always -1; the attributes sit between it and the comma, and the name
        // follows the comma.
        text += InfoTag + "-1" + infoAttributes(station) + ',' + station.name + '\n';
        if (!station.request.referrer.isEmpty())
            text += OptionTag + ReferrerOption + station.request.referrer + '\n';
        if (!station.request.userAgent.isEmpty())
            text += OptionTag + UserAgentOption + station.request.userAgent + '\n';
        // The link comes last, after its options, because ReadM3u attaches pending options to the
        // next link.
        text += station.link + '\n';
    }
    return text;
}
