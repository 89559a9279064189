#pragma once

#include <QByteArray>

// Whether the player can play a link of this scheme. A directory may list anything (a local
// file, a page of another program): only these are offered.
bool IsPlayableLink(const QByteArray &link);
