#pragma once

#include "LineList.h"

#include <QByteArrayList>
#include <QString>

// The search box's text with A-Z turned into a-z and nothing else changed.
QString LowerAsciiLetters(const QString &text);

// What a search text is looked for as in the station names, which are bytes: its UTF-8 form
// and, where it differs, its Windows-1252 form, since catalogues come in both.
QByteArrayList SearchPatterns(const QString &loweredText);

struct SearchResult {
    bool found = false;
    int index = 0;
};

// The scan of the station search over names already lowered like the search text. A new
// search looks from entry 0 on; a repeated one from the entry after start, wrapping around
// to end with start itself. Every entry is examined at most once, and an empty pattern
// list matches nothing.
SearchResult ScanStations(const LineList &loweredNames, const QByteArrayList &patterns, int start, bool repeated);
