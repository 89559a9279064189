#pragma once

#include <memory>

class MprisService;
class PlaybackSession;
class QDBusConnection;

// Puts the player on the bus for the desktop's media controls, media keys and playerctl, and
// keeps what they show up to date. Without a bus (no desktop session) there is nothing to
// publish: it returns nothing and says nothing, and the player runs as before.
std::unique_ptr<MprisService> PublishMediaControls(PlaybackSession &session, const QDBusConnection &bus);
