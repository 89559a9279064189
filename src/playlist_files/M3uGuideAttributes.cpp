/*
 * Reads guide settings from M3U lines: the header's guide link lists and an info line's tvg-shift
 * hours.
 */
#include "M3uGuideAttributes.h"

#include "M3uAttributes.h"
#include "PlayableLink.h"

QList<QByteArray> M3uGuideLinks(QByteArrayView headerLine)
{
    QList<QByteArray> links;
    // "url-tvg" links come before "x-tvg-url" ones; a link in both lists is kept once, at its
    // first place.
    for (const QByteArrayView name : {QByteArrayView("url-tvg"), QByteArrayView("x-tvg-url")}) {
        const std::optional<QByteArray> list = M3uAttribute(headerLine, name);
        if (!list)
            continue;
        for (const QByteArray &part : list->split(',')) {
            const QByteArray link = part.trimmed();
            if (IsWebLink(link) && link.size() <= MaxM3uGuideLinkBytes && !links.contains(link))
                links.append(link);
        }
    }
    return links;
}

double M3uGuideShift(QByteArrayView infoLine)
{
    return M3uHours(M3uAttribute(infoLine, "tvg-shift"));
}
