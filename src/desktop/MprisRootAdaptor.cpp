#include "MprisRootAdaptor.h"

#include "AfterReply.h"
#include "MediaPlayerControls.h"

MprisRootAdaptor::MprisRootAdaptor(QObject *object, MediaPlayerControls &player)
    : QDBusAbstractAdaptor(object)
    , m_player(player)
{
}

void MprisRootAdaptor::Raise()
{
    RunAfterReply(this, [this] { m_player.bringUpWindows(); });
}

void MprisRootAdaptor::Quit()
{
    RunAfterReply(this, [this] { m_player.exitProgram(); });
}
