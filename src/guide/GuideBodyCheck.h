#pragma once

#include <QByteArrayView>

// Whether an answer is a guide at all, told from its first bytes before more of it is kept:
// unpacked (gzip and xz are told by their magic) it must be XML whose first element is
// XMLTV's <tv>. A captive portal's page, an error text or a file of another kind is not.
enum class GuideLook {
    Guide,
    NotGuide,
    NeedMore,  // the bytes so far end before the first element
};

// head: the first bytes of the answer; whole: they are all of it. Past GuideLookBytes, an
// answer that has not shown its first element is no guide.
GuideLook LookOfGuide(QByteArrayView head, bool whole);

inline constexpr qsizetype GuideLookBytes = 16 * 1024;
