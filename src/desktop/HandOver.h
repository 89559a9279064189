#pragma once

#include <QString>

#include <optional>

class QDBusConnection;

// A second start of the player hands what it was given to the player already running on the
// session bus, which plays it (MPRIS OpenUri) or, given nothing, brings up its windows
// (Raise). True when a running player took it: the second start then has nothing left to do.
// False without a bus or without a player on it, and the second start runs on its own.
bool HandOverToRunningPlayer(const QDBusConnection &bus, const std::optional<QString> &uri);
