#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The value of an attribute of an "#EXTM3U" or "#EXTINF" line (name="value", or name=value up
// to the next blank or comma) before the name that follows the first comma outside quotes;
// the attribute's name is matched ignoring case. Nothing for a value whose quote is never
// closed.
std::optional<QByteArray> M3uAttribute(QByteArrayView line, QByteArrayView name);


// Whether a value can be written between the quotes of an attribute: it holds neither a quote
// nor a line break.
bool FitsM3uAttribute(QByteArrayView value);

// ' name="value"', or nothing for an empty value or one that does not fit.
QByteArray M3uAttributeText(QByteArrayView name, const QByteArray &value);

// A number of hours ("tvg-shift", "catchup-correction"): a decimal number, maybe negative or
// fractional, within a day; 0 when absent or unreadable.
double M3uHours(const std::optional<QByteArray> &text);
// Whether a number of hours is one M3uHours reads back: a writer gives no other.
bool IsM3uHours(double hours);
