/*
 * Moves scheduled entries along a refreshed guide. FollowGuide chooses the entries to follow and
 * hands each one, with its channel's list, to follow. follow asks FollowedProgramme what the
 * programme has become and sets the entry's times, title and state. covers decides whether a
 * programme that is not found has vanished.
 */
#include "GuideFollowing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

bool sameTitle(const QString &a, const QString &b)
{
    // Titles match after trimming and collapsing whitespace, ignoring case: " The  News" matches
    // "the news".
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

// Whether the guide knows what the channel shows then: it has programmes from before to after.
bool covers(const QList<ScheduledProgramme> &channel, qint64 time)
{
    // An empty list leaves first above last, so no time is covered.
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const ScheduledProgramme &programme : channel) {
        first = std::min(first, programme.start);
        last = std::max(last, programme.end);
    }
    return first <= time && time < last;
}

bool follow(ProgrammeEntry &entry, const QList<ScheduledProgramme> &channel, qint64 now)
{
    const std::optional<ScheduledProgramme> found = FollowedProgramme(entry.programme, channel);
    // New values are built on copies and compared at the end, so an entry that did not move
    // reports no change.
    ScheduledProgramme followed = entry.programme;
    EntryState state = entry.state;
    qint64 vanishedAt = entry.vanishedAt;
    // A running recording keeps its start and title; its end stays at least one second past the
    // start.
    if (entry.state == EntryState::Recording) {
        if (found && found->end > found->start)
            followed.end = std::max(found->end, entry.programme.start + 1);
    } else if (found) {
        followed = {entry.programme.channelId, found->title, found->start, found->end};
        state = EntryState::Scheduled;
        vanishedAt = 0;
    } else if (entry.state == EntryState::Scheduled && covers(channel, entry.programme.start)) {
        state = EntryState::Vanished;
        vanishedAt = now;
    }
    if (followed == entry.programme && state == entry.state && vanishedAt == entry.vanishedAt)
        return false;
    entry.programme = followed;
    entry.state = state;
    entry.vanishedAt = vanishedAt;
    return true;
}

} // namespace

std::optional<ScheduledProgramme> FollowedProgramme(const ScheduledProgramme &was,
                                                    const QList<ScheduledProgramme> &channel)
{
    const ScheduledProgramme *nearest = nullptr;
    for (const ScheduledProgramme &programme : channel) {
        // The nearest start wins. From a start of 20:00, same-titled candidates at 19:00 and 21:30
        // differ by 3600 and 5400 seconds, so 19:00 is chosen; on a tie the first one listed
        // stays.
        const qint64 moved = std::abs(programme.start - was.start);
        if (programme.end > programme.start && moved <= FollowedMoveSeconds && sameTitle(programme.title, was.title)
            && (!nearest || moved < std::abs(nearest->start - was.start)))
            nearest = &programme;
    }
    if (nearest)
        return *nearest;
    for (const ScheduledProgramme &programme : channel) {
        if (programme.start == was.start && programme.end > programme.start)
            return programme;
    }
    return std::nullopt;
}

bool FollowGuide(ScheduleEntries &entries, const GuideProgrammes &guide, qint64 now)
{
    bool changed = false;
    for (ProgrammeEntry &entry : entries.programmes) {
        const auto channel = guide.constFind(entry.programme.channelId);
        if (channel == guide.constEnd() || entry.programme.channelId.isEmpty()
            || !(entry.isPending() || entry.state == EntryState::Vanished))
            continue;
        // follow stands first so it runs for every entry, even once changed is true.
        changed = follow(entry, *channel, now) || changed;
    }
    return changed;
}
