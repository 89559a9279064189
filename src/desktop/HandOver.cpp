#include "HandOver.h"

#include "MprisService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

// The second start must be gone within a second of its call; a player that does not answer
// in time is taken as not there.
constexpr int ReplyTimeoutMs = 700;

} // namespace

bool HandOverToRunningPlayer(const QDBusConnection &bus, const std::optional<QString> &uri)
{
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(MprisService::BusName))
        return false;
    QDBusMessage call = uri ? QDBusMessage::createMethodCall(MprisService::BusName, MprisService::ObjectPath,
                                                             QStringLiteral("org.mpris.MediaPlayer2.Player"),
                                                             QStringLiteral("OpenUri"))
                            : QDBusMessage::createMethodCall(MprisService::BusName, MprisService::ObjectPath,
                                                             QStringLiteral("org.mpris.MediaPlayer2"),
                                                             QStringLiteral("Raise"));
    if (uri)
        call << *uri;
    return bus.call(call, QDBus::Block, ReplyTimeoutMs).type() == QDBusMessage::ReplyMessage;
}
