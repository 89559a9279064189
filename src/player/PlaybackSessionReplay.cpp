// Past programmes from their channel's archive.
#include "PlaybackSession.h"

#include "CatchupLink.h"
#include "GuideClock.h"

#include <QDateTime>

// Now comes from the guide's clock when the setup has one, else from the system clock in seconds
// since the epoch.
void PlaybackSession::playReplay(const Station &channel, const GuideProgramme &programme)
{
    noteAction();
    const qint64 now = m_setup.guideClock ? m_setup.guideClock->nowUtc() : QDateTime::currentSecsSinceEpoch();
    const CatchupLinkResult made =
        CatchupLink(channel.link, channel.catchup, {programme.start, programme.stop, {}}, now);
    // A non-empty reason means no link was made: it follows the programme's title on the status
    // line and nothing plays.
    if (!made.reason.isEmpty()) {
        setStatus(tr("%1 cannot be replayed: %2").arg(programme.title, made.reason));
        return;
    }
    Station replay = channel;
    replay.name = channel.name + QByteArrayLiteral(" - ") + programme.title.toUtf8();
    replay.link = made.link;
    // Its title is the programme's, not the guide's programme on now.
    replay.guideId.clear();
    replay.guideShiftHours = 0;
    replay.catchup = {};
    // Kept so that backToLive starts this channel again instead of moving within the replay.
    m_replayOf = channel;
    start(replay);
}
