#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A station's name as it is kept, made from whatever a directory, a playlist, a file name, a
// stream or the listener gave. The lists hold one name a line, so nothing that breaks or hides
// a line may stay in it: every control character (C0, DEL, and in UTF-8 text the C1 controls
// and the line and paragraph separators) becomes a space, and the spaces at either end go. A
// name left empty is the link's host, or the link itself where it names none.
QByteArray CleanStationName(QByteArrayView name, QByteArrayView link);

// The host a link names (its authority without user and port), or nothing.
QByteArray LinkHost(QByteArrayView link);
