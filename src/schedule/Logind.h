#pragma once

#include <QString>

// Where systemd-logind answers on the system bus.
namespace Logind {

inline const QString Service = QStringLiteral("org.freedesktop.login1");
inline const QString Path = QStringLiteral("/org/freedesktop/login1");
inline const QString Manager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace Logind
