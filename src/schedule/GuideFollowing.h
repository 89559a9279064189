#pragma once

#include "ScheduleEntries.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A refreshed guide as the schedule needs it: each channel's programmes, by the channel's id.
using GuideProgrammes = QHash<QString, QList<ScheduledProgramme>>;

// How far a programme may move in a refreshed guide and still be taken for the one scheduled.
inline constexpr qint64 FollowedMoveSeconds = 3 * 3600;

// The programme of a channel's refreshed list that one scheduled as `was` has become: of
// those with the same title (letter case and spaces aside) starting at most
// FollowedMoveSeconds from the old start, the nearest; else one starting at the very same
// time under another title (a title the guide corrected). Nothing when neither is there.
std::optional<ScheduledProgramme> FollowedProgramme(const ScheduledProgramme &was,
                                                    const QList<ScheduledProgramme> &channel);

// Moves the entries of the channels the guide holds to where their programmes are now. An
// entry waiting for its time takes the programme's new times and title; a recording that
// runs takes only its new end, as its beginning is on record already. An entry whose
// programme is not found where the guide covers its old start vanishes, noting when (now);
// a vanished entry whose programme is found again waits for it again. Entries of channels
// the guide does not hold, or at times it does not cover, stay as they are. Whether anything
// changed.
bool FollowGuide(ScheduleEntries &entries, const GuideProgrammes &guide, qint64 now);
