#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The value of an attribute of an "#EXTM3U" or "#EXTINF" line (name="value", or name=value up
// to the next blank or comma) before the name that follows the first comma outside quotes;
// the attribute's name is matched ignoring case.
std::optional<QByteArray> M3uAttribute(QByteArrayView line, QByteArrayView name);

// The guide links of an "#EXTM3U" line: its "url-tvg" and "x-tvg-url" lists, comma-separated,
// in their order and each once.
QList<QByteArray> M3uGuideLinks(QByteArrayView headerLine);

// "tvg-shift" in hours: a decimal number, maybe negative or fractional, within a day; 0 when
// absent or unreadable.
double M3uGuideShift(QByteArrayView infoLine);
