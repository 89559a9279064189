/*
 * Reads logos.json into candidate logos grouped by channel id, and picks one link for a stream by
 * ranking those candidates. ReadTvLogos fills the map through ReadJsonList and skips rows with no
 * channel or no link; on any error it clears the whole map. ChooseTvLogo skips links that are not
 * http(s) or that end like a web page. Of the rest, it keeps the candidate whose rank tuple
 * compares least.
 */
#include "TvLogos.h"

#include "JsonList.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

bool isLogoLink(const QByteArray &link)
{
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return false;
    const QString path = url.path().toLower();
    static const QStringList PageEndings = {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".php"),
                                            QStringLiteral(".asp"), QStringLiteral(".aspx"), QStringLiteral("/")};
    return !path.isEmpty() && std::none_of(PageEndings.cbegin(), PageEndings.cend(),
                                           [&path](const QString &ending) { return path.endsWith(ending); });
}

bool isShownFormat(const QByteArray &format)
{
    static const QByteArrayList Shown = {"PNG", "APNG", "JPEG", "JPG", "GIF", "ICO", "BMP", "SVG", "WEBP"};
    // The format is upper-cased before the check, so "png" and "Svg" count as shown.
    return Shown.contains(format.toUpper());
}

// Another feed's logo (in use or not) is that feed's picture, another region's or language's
// perhaps: it comes after every logo of the stream's own feed or of the whole channel.
bool ofAnotherFeed(const TvLogoCandidate &logo, const QByteArray &feed)
{
    return !logo.feed.isEmpty() && logo.feed != feed;
}

// How far from square: 0 for a square, growing with the ratio either way; a logo of unknown
// size comes after every known one.
double distanceFromSquare(const TvLogoCandidate &logo)
{
    if (logo.width <= 0 || logo.height <= 0)
        return 1e9;
    // A 200×100 logo gives |ln 2| ≈ 0.69, and so does a 100×200 one; a 100×100 logo gives 0.
    return std::abs(std::log(double(logo.width) / double(logo.height)));
}

} // namespace

QByteArray ChooseTvLogo(const QList<TvLogoCandidate> &candidates, const QByteArray &feed)
{
    const TvLogoCandidate *best = nullptr;
    // Tuples compare element by element with false before true, so each earlier element decides
    // first. A channel-wide logo (empty feed) ranks after one of the stream's own feed through the
    // third element. Because the loop replaces only on strictly less, a tie keeps the earlier
    // candidate.
    auto rank = [&feed](const TvLogoCandidate &logo) {
        return std::make_tuple(ofAnotherFeed(logo, feed), !logo.inUse, logo.feed != feed, !isShownFormat(logo.format),
                               distanceFromSquare(logo));
    };
    for (const TvLogoCandidate &logo : candidates) {
        if (!isLogoLink(logo.link))
            continue;
        if (!best || rank(logo) < rank(*best))
            best = &logo;
    }
    return best ? best->link : QByteArray();
}

TvLogosRead ReadTvLogos(QByteArrayView bytes, qint64 maxBytes)
{
    JsonFields fields({"channel", "feed", "in_use", "width", "height", "format", "url"});
    TvLogosRead result;
    result.error = ReadJsonList(bytes, maxBytes, fields, {QT_TRANSLATE_NOOP("JsonList", "not a list"), QT_TRANSLATE_NOOP("JsonList", "entry %1 is not an object")}, [&] {
        const QByteArray channel = JsonTextBytes(fields.checkedRequiredText("channel"));
        TvLogoCandidate logo;
        logo.feed = JsonTextBytes(fields.checkedText("feed"));
        logo.inUse = fields.flag("in_use");
        // Sizes are clamped to 0..2^20 so the cast to int cannot overflow; a negative size becomes
        // 0, which reads as unknown.
        logo.width = int(qBound(qint64(0), fields.number("width"), qint64(1) << 20));
        logo.height = int(qBound(qint64(0), fields.number("height"), qint64(1) << 20));
        logo.format = JsonTextBytes(fields.checkedText("format"));
        logo.link = JsonTextBytes(fields.checkedRequiredText("url"));
        if (fields.failed() || channel.isEmpty() || logo.link.isEmpty())
            return;
        result.logos[channel.toStdString()].append(std::move(logo));
    });
    // Rows read before the error would leave a partial map, so they are dropped along with the
    // file.
    if (!result.error.isEmpty())
        result.logos.clear();
    return result;
}
