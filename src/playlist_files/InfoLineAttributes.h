#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The value of one attribute of an M3U "#EXTINF:" line (tvg-logo="...", group-title="..."),
// written between the duration and the comma before the name; the name is matched ignoring
// case. Empty when the line does not carry it. A value runs to its closing quote; an
// attribute whose quote is never closed is not read.
QByteArray InfoLineAttribute(QByteArrayView line, QByteArrayView name);
