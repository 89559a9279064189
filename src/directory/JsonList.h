#pragma once

#include "JsonFields.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// How a reader names what it expected: the whole list, and one entry of it (%1 its number),
// marked for translation in the context "JsonList".
struct JsonListWords {
    const char *notAList;
    const char *notAnEntry;
};

// Reads a directory's list of entries in one pass over the bytes: each entry's fields are read
// into `fields` and handed to useEntry, which reads them. After the first wrong entry no more
// are used, yet the bytes are still checked to their end, so that a fault in them is named
// before any wrong entry. Returns why the list was refused, or nothing; bytes over maxBytes
// are refused before anything is read.
QString ReadJsonList(QByteArrayView bytes, qint64 maxBytes, JsonFields &fields, const JsonListWords &words,
                     const std::function<void()> &useEntry);
