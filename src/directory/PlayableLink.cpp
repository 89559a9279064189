/*
 * Accepts a link only when it holds no line break or NUL byte and begins, in any letter case, with
 * a listed scheme that has more bytes after it.
 */
#include "PlayableLink.h"

#include <array>

bool IsPlayableLink(const QByteArray &link)
{
    static constexpr std::array<const char *, 10> Schemes = {
        "http://", "https://", "rtsp://", "rtmp://", "rtmps://", "mms://", "mmsh://", "icy://", "icyx://", "rtp://",
    };
    if (link.contains('\n') || link.contains('\r') || link.contains('\0'))
        return false;
    for (const char *scheme : Schemes) {
        if (link.startsWith(scheme) || link.toLower().startsWith(scheme))
            return link.size() > qsizetype(qstrlen(scheme));
    }
    return false;
}
