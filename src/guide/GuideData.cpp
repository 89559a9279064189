/*
 * Finds where a book's guide runs out, and turns one channel's programme list into starts in order
 * with no gaps of unknown length and no overlaps.
 */
#include "GuideData.h"

#include <algorithm>

namespace {

// The last programme of a channel without a stop has no next one to end it.
constexpr qint64 AssumedLengthWithoutStop = 3600;

} // namespace

qint64 GuideBook::lastStop() const
{
    qint64 last = 0;
    for (const GuideChannel &channel : channels) {
        if (!channel.programmes.isEmpty())
            last = std::max(last, channel.programmes.last().stop);
    }
    return last;
}

void SettleProgrammes(QList<GuideProgramme> &programmes)
{
    // The sort is stable, so unique keeps the first listed of the programmes sharing a start.
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const GuideProgramme &a, const GuideProgramme &b) { return a.start < b.start; });
    programmes.erase(std::unique(programmes.begin(), programmes.end(),
                                 [](const GuideProgramme &a, const GuideProgramme &b) { return a.start == b.start; }),
                     programmes.end());
    for (qsizetype i = 0; i < programmes.size(); ++i) {
        GuideProgramme &programme = programmes[i];
        const bool hasNext = i + 1 < programmes.size();
        // With starts 100 and 200 and stops 0 and 250, the first gets stop 200; a last one with
        // stop 0 gets its start + 3600.
        if (programme.stop <= programme.start)
            programme.stop = hasNext ? programmes[i + 1].start : programme.start + AssumedLengthWithoutStop;
        else if (hasNext && programme.stop > programmes[i + 1].start)
            programme.stop = programmes[i + 1].start;
    }
}
