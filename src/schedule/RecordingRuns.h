#pragma once

#include "ScheduleEntries.h"

#include <QByteArray>
#include <QList>

// A stretch of time one station is recorded through, on one connection into one file.
struct PlannedRun {
    QByteArray link;
    qint64 start = 0;
    qint64 end = 0;
    QList<quint64> entryIds;  // in the order of their starts

    bool operator==(const PlannedRun &) const = default;
};

// The runs the pending recordings make, in the order of their starts. Recordings of one
// station whose times, margins included, overlap or meet are one run: the later continues
// the earlier's file rather than opening a second connection (many providers allow one), and
// the margin of the one never cuts into the other. Recordings of different stations are runs
// of their own, which may overlap.
QList<PlannedRun> PlanRecordingRuns(const QList<ProgrammeEntry> &programmes);
