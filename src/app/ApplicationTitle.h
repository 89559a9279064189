#pragma once

#include <QString>

// The program's title: the caption of its message boxes and its task-bar entry.
inline const QString ApplicationTitle = QStringLiteral("QUILLO Vela");
