#pragma once

#include "GuideData.h"
#include "GuideMatch.h"

#include <QIODevice>
#include <QString>

#include <atomic>

struct GuideReading {
    GuideBook book;
    // Why the reading stopped before the end; what was read before is kept all the same.
    QString failure;
    // The reading stopped at one of its bounds, not at a fault of the guide: what was read is
    // a good guide's beginning.
    bool cut = false;
};

// Reads an XMLTV guide as a stream, keeping only the wanted channels and, of their
// programmes, those on between two hours before nowUtc and 48 hours after it; a channel with
// an archive keeps its past as far back as the archive reaches (GuideKeptBefore), at most
// MaxGuideArchiveProgrammesPerChannel programmes of it, and all archives together at most
// MaxGuideArchiveProgrammes and their share of keptBytes. No tree of the file is built, and no
// text is held beyond its bound (GuideData.h), whatever its length; entities the file
// declares are refused. Stops after MaxGuideProgrammes programmes or when
// what is kept would weigh more than keptBytes in the saved form (several guides read
// together share MaxGuideKeptBytes).
GuideReading ReadGuide(QIODevice &xml, const GuideWanted &wanted, qint64 nowUtc,
                       qint64 keptBytes = MaxGuideKeptBytes);

// The same, from a file as it is fetched: gzip, xz or plain, up to MaxGuideXmlBytes of XML.
// A reading on a worker thread ends soon after the flag is set.
GuideReading ReadGuideFile(QIODevice &file, const GuideWanted &wanted, qint64 nowUtc,
                           const std::atomic<bool> *cancelled = nullptr, qint64 keptBytes = MaxGuideKeptBytes);
