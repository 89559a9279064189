/*
 * Decides which links the player takes in. IsPlayableLink checks the scheme against the fixed
 * list, refuses any control byte, then cuts the authority down to its host and requires that host
 * to be non-empty. IsWebLink applies the same test, narrowed to http and https.
 */
#include "PlayableLink.h"

#include <algorithm>

const QByteArrayList &PlayableLinkSchemes()
{
    static const QByteArrayList schemes = {
        "http", "https", "mms", "mmsh", "mmst", "rtsp", "rtmp", "rtmps", "icy", "icyx",
    };
    return schemes;
}

bool IsPlayableLinkScheme(QByteArrayView scheme)
{
    return std::any_of(PlayableLinkSchemes().cbegin(), PlayableLinkSchemes().cend(),
                       [scheme](const QByteArray &playable) { return scheme.compare(playable, Qt::CaseInsensitive) == 0; });
}

bool HoldsControlCharacters(QByteArrayView bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char byte) { return uchar(byte) < 0x20 || uchar(byte) == 0x7F; });
}

bool IsPlayableLink(QByteArrayView link)
{
    const qsizetype separator = link.indexOf("://");
    // A separator of -1 (no "://") or 0 (the link starts with it) is refused, so the scheme is
    // never empty.
    if (separator <= 0 || !IsPlayableLinkScheme(link.first(separator)) || HoldsControlCharacters(link))
        return false;
    // The authority runs to the path, query or fragment; a user's part before '@' and a port
    // after the host's last ':' leave the host, which must be there.
    QByteArrayView authority = link.sliced(separator + 3);
    const auto authorityEnd = std::find_if(authority.cbegin(), authority.cend(),
                                           [](char byte) { return byte == '/' || byte == '?' || byte == '#'; });
    authority = authority.first(authorityEnd - authority.cbegin());
    // With no '@', lastIndexOf gives -1 and the slice starts at 0, keeping the whole authority;
    // "user@host:8000" leaves "host:8000".
    authority = authority.sliced(authority.lastIndexOf('@') + 1);
    // A bracketed host needs a byte between the brackets: "[]" has ']' at 1 and fails, "[::1]" has
    // it at 4.
    if (authority.startsWith('['))
        return authority.indexOf(']') > 1;
    const qsizetype port = authority.lastIndexOf(':');
    // For "host:8000" the last ':' is at 4, so the host is non-empty; ":8000" gives 0 and fails;
    // without ':' the whole authority counts.
    return (port < 0 ? authority.size() : port) > 0;
}

bool IsWebLink(QByteArrayView link)
{
    const qsizetype separator = link.indexOf("://");
    // A missing "://" gives -1, held to 0, so the scheme is empty and matches neither name.
    const QByteArrayView scheme = link.first(std::max<qsizetype>(separator, 0));
    const bool web = scheme.compare("http", Qt::CaseInsensitive) == 0 || scheme.compare("https", Qt::CaseInsensitive) == 0;
    return web && IsPlayableLink(link);
}
