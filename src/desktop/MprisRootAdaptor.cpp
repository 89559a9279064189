/*
 * Answers the root MPRIS interface for the player: Raise and Quit are put off until the bus caller
 * has its reply.
 */
#include "MprisRootAdaptor.h"

#include "AfterReply.h"
#include "MediaPlayerControls.h"
#include "OutsideLink.h"

MprisRootAdaptor::MprisRootAdaptor(QObject *object, MediaPlayerControls &player)
    : QDBusAbstractAdaptor(object)
    , m_player(player)
{
}

QStringList MprisRootAdaptor::supportedUriSchemes() const
{
    return PlayableSchemes();
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return OpenableMimeTypes();
}

void MprisRootAdaptor::Raise()
{
    RunAfterReply(this, [this] { m_player.bringUpWindows(); });
}

void MprisRootAdaptor::Quit()
{
    // Put off like Raise, since the program may end before a direct reply could be sent.
    RunAfterReply(this, [this] { m_player.exitProgram(); });
}
