#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The guide links of an "#EXTM3U" line: its "url-tvg" and "x-tvg-url" lists, comma-separated,
// in their order and each once.
QList<QByteArray> M3uGuideLinks(QByteArrayView headerLine);

// "tvg-shift" in hours: a decimal number, maybe negative or fractional, within a day; 0 when
// absent or unreadable.
double M3uGuideShift(QByteArrayView infoLine);
// Whether a shift is one M3uGuideShift reads back: a writer gives no other (as 0 is, none is
// written then).
bool IsM3uGuideShift(double hours);
