/*
 * Groups pending recordings into runs. They are sorted by window start, and each one joins its
 * station's latest run when it starts no later than that run's end; otherwise it opens a new run.
 */
#include "RecordingRuns.h"

#include <algorithm>

QList<PlannedRun> PlanRecordingRuns(const QList<ProgrammeEntry> &programmes)
{
    QList<const ProgrammeEntry *> recordings;
    for (const ProgrammeEntry &entry : programmes) {
        if (entry.kind == ProgrammeEntry::Kind::Recording && entry.isPending())
            recordings.append(&entry);
    }
    // stable_sort keeps entries with equal starts in their listed order.
    std::stable_sort(recordings.begin(), recordings.end(), [](const ProgrammeEntry *a, const ProgrammeEntry *b) {
        return a->windowStart() < b->windowStart();
    });
    QList<PlannedRun> runs;
    for (const ProgrammeEntry *recording : std::as_const(recordings)) {
        // Starts only grow from here, so the station's last run is the only one it can join.
        const auto joined = std::find_if(runs.rbegin(), runs.rend(),
                                         [recording](const PlannedRun &run) { return run.link == recording->station.link; });
        // Meeting counts: a window from 11:10 to 12:00 joins a run ending at 11:10, and the run's
        // end becomes 12:00.
        if (joined != runs.rend() && recording->windowStart() <= joined->end) {
            joined->end = std::max(joined->end, recording->windowEnd());
            joined->entryIds.append(recording->id);
        } else {
            runs.append({recording->station.link, recording->windowStart(), recording->windowEnd(), {recording->id}});
        }
    }
    return runs;
}
