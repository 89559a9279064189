/*
 * Decides how a link is played: a link from outside is checked first and may be refused or read as
 * a playlist, and the checked link then goes through the substring tests in a fixed order.
 */
#include "LinkWay.h"

#include "LiveConnection.h"
#include "OutsideLink.h"

#include <QDir>

LinkWay WayOfLink(const QByteArray &link, LinkOrigin origin)
{
    if (link.isEmpty())
        return LinkWay::Nothing;
    QByteArray played = link;
    if (origin == LinkOrigin::Outside) {
        const OutsideLink checked = CheckOutsideLink(link, QDir::currentPath());
        if (checked.kind == OutsideLink::Kind::Refused)
            return LinkWay::Refused;
        if (checked.kind == OutsideLink::Kind::Playlist)
            return LinkWay::Playlist;
        played = checked.link;
    }
    // The catalogue's rules, exact and case-sensitive substring tests as its links expect.
    if (played.contains('#'))
        return LinkWay::WebPage;
    // Tested after '#', so a link holding both is a web page; ".rm" anywhere, as in "/a.rm/b", is
    // enough.
    if (played.contains(".ram") || played.contains(".rm"))
        return LinkWay::RealPlayer;
    return LiveConnection::opens(played) ? LinkWay::OwnConnection : LinkWay::MediaPlayer;
}
