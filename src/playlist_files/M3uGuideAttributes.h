#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The guide links of an "#EXTM3U" line: its "url-tvg" and "x-tvg-url" lists, comma-separated,
// in their order and each once. Only http and https links with a host are taken, whoever's
// list it is: a list names no file of this computer for the player to read (a guide on this
// computer is named by the user's own "GuideSources" setting), and a link longer than
// MaxM3uGuideLinkBytes is none a guide server gives.
QList<QByteArray> M3uGuideLinks(QByteArrayView headerLine);

inline constexpr qsizetype MaxM3uGuideLinkBytes = 2048;

// "tvg-shift" in hours: a decimal number, maybe negative or fractional, within a day; 0 when
// absent or unreadable.
double M3uGuideShift(QByteArrayView infoLine);
