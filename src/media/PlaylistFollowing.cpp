/*
 * Decides which entries of one libmpv load may be opened. It keeps each group of numbered entries
 * with its depth and whether its content came from the network, starting with the load's own entry
 * at depth 0. refusal checks a link and records it as opened, redirected adds the entries a
 * playlist became one level deeper, and ended counts entries down until the load is over.
 */
#include "PlaylistFollowing.h"

#include "PlayableLink.h"

#include <QCoreApplication>

#include <algorithm>

// Both the link and what it stands for count as opened from the start, so a playlist that lists
// either is refused; one entry is unfinished.
PlaylistFollowing::PlaylistFollowing(qint64 entry, const QByteArray &link, const QByteArray &standsFor,
                                     bool fromNetwork)
    : m_entries{{entry, 1, 0, fromNetwork}}
    , m_opened{link, standsFor}
    , m_unfinished(1)
{
}

// The loaded link itself was chosen by the listener: only what it leads to is looked at.
std::optional<QString> PlaylistFollowing::refusal(qint64 entry, const QByteArray &link)
{
    const Entries *entries = entriesOf(entry);
    std::optional<QString> reason;
    // Groups are looked up newest first, so an entry number covered by a later group takes that
    // group's depth.
    if (!entries)
        reason = QCoreApplication::translate("PlaylistFollowing", "The entry belongs to no playlist being played");
    else if (entries->depth == 0)
        return std::nullopt;
    else if (entries->depth > MaxDepth)
        reason = QCoreApplication::translate("PlaylistFollowing", "The playlist leads to playlists nested too deeply");
    else if (entries->fromNetwork && !IsPlayableLink(link))
        reason = QCoreApplication::translate("PlaylistFollowing", "A playlist from the network may not open files of this computer");
    else if (m_opened.contains(link))
        reason = QCoreApplication::translate("PlaylistFollowing", "The playlist leads back to a link already opened");
    if (reason) {
        // Only the latest refused entry is kept, for ended to recognise.
        m_lastRefused = entry;
        return reason;
    }
    m_opened.insert(link);
    // Kept for redirected, so a playlist's entries inherit whether this link brought network
    // content.
    m_openedFromNetwork.insert(entry, entries->fromNetwork || IsPlayableLink(link));
    return std::nullopt;
}

void PlaylistFollowing::redirected(qint64 entry, qint64 first, int count)
{
    const Entries *entries = entriesOf(entry);
    if (!entries)
        return;
    // An entry that never passed refusal counts as from the network, the stricter case.
    const bool fromNetwork = entries->depth == 0 ? entries->fromNetwork : m_openedFromNetwork.value(entry, true);
    m_entries.append({first, count, entries->depth + 1, fromNetwork});
    // The playlist entry gives way to count entries: one unfinished entry that becomes a playlist
    // of 3 leaves 3 unfinished.
    m_unfinished += count - 1;
}

PlaylistFollowing::Ending PlaylistFollowing::ended(qint64 entry)
{
    if (!entriesOf(entry))
        return Ending::Opened;
    // Counted down whether the entry was opened or refused.
    --m_unfinished;
    if (entry != m_lastRefused)
        return Ending::Opened;
    return isOver() ? Ending::RefusedLast : Ending::RefusedMoreToCome;
}

const PlaylistFollowing::Entries *PlaylistFollowing::entriesOf(qint64 entry) const
{
    const auto found = std::find_if(m_entries.crbegin(), m_entries.crend(), [entry](const Entries &entries) {
        // A group covers the numbers from first up to but not including first + count.
        return entry >= entries.first && entry < entries.first + entries.count;
    });
    return found == m_entries.crend() ? nullptr : &*found;
}
