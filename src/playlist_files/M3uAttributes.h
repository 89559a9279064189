#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The value of an attribute of an "#EXTM3U" or "#EXTINF" line (name="value", or name=value up
// to the next blank or comma) before the name that follows the first comma outside quotes;
// the attribute's name is matched ignoring case. Nothing for a value whose quote is never
// closed.
std::optional<QByteArray> M3uAttribute(QByteArrayView line, QByteArrayView name);

