// Where the playlists that a load turns out to be lead libmpv, entry by entry
// (PlaylistFollowing): what it may open, and how a load ends that leads to nothing it may.
#include "MpvEngine.h"

#include "MpvLibrary.h"

namespace {

// What an entry that may not be opened is opened as instead: a protocol nobody knows, which
// fails at once without touching anything.
constexpr char RefusedLink[] = "quillo-refused://";

} // namespace

// libmpv waits for this before it opens anything, each entry's start told just before.
void MpvEngine::handleHook(const mpv_event &event)
{
    const auto &hook = *static_cast<const mpv_event_hook *>(event.data);
    if (qstrcmp(hook.name, "on_load") == 0)
        vetEntry();
    m_core->api().mpv_hook_continue(m_core->handle(), hook.id);
}

// The link is writable while the hook waits: an entry that may not be opened gets one that
// opens nothing, and ends in an error as a dead link does. An entry of a load replaced since
// is refused as well, without a word: it is being closed anyway.
void MpvEngine::vetEntry()
{
    const QByteArray link = propertyText("stream-open-filename");
    const std::optional<QString> refusal = m_load.following.refusal(m_startingEntry, link);
    if (!refusal)
        return;
    m_core->api().mpv_set_property_string(m_core->handle(), "stream-open-filename", RefusedLink);
    if (m_startingEntry >= m_load.firstEntry)
        m_load.playlistFailure = *refusal;
}

// The end of an entry as the load's playlists see it; true when that is all there is to it:
// a playlist that gave way to its entries, or an entry that was refused. A refused entry with
// others after it is passed over without a word.
bool MpvEngine::followPlaylists(const mpv_event_end_file &end)
{
    const bool current = m_load.currentEntry != 0 && end.playlist_entry_id == m_load.currentEntry;
    if (end.reason == MPV_END_FILE_REASON_REDIRECT) {
        m_load.following.redirected(end.playlist_entry_id, end.playlist_insert_id, end.playlist_insert_num_entries);
        if (current && m_load.following.isOver())
            failPlaylist(tr("The playlist holds no stream link"), 0);
        return true;
    }
    const PlaylistFollowing::Ending ending = m_load.following.ended(end.playlist_entry_id);
    if (ending == PlaylistFollowing::Ending::Opened)
        return false;
    if (current && ending == PlaylistFollowing::Ending::RefusedLast) {
        failPlaylist(m_load.playlistFailure, end.error);
    } else if (current) {
        m_load.currentEntry = 0;
        m_load.playlistFailure.clear();
    }
    return true;
}

// Nothing the load's playlists lead to may be played: no attempt to get it back would open
// more. The failure is told once the core's pending events are read.
void MpvEngine::failPlaylist(const QString &reason, int error)
{
    m_load.currentEntry = 0;
    m_load.open = false;
    m_stallTimer.stop();
    dropLive();
    m_reconnecting = false;
    m_load.playlistFailure = reason;
    m_load.failurePending = true;
    m_load.failureCode = error;
}
