#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Which of the entries that one load leads libmpv to it may open. libmpv replaces a link that
// turns out to be a playlist by the playlist's entries and opens them in turn, and so follows
// playlists without end: one that lists itself was fetched hundreds of times a second. Here
// a load leads through a playlist and one more within it, no deeper; no link is opened twice;
// and an entry of a playlist that came from the network must be a network link itself: libmpv
// never opens a file of this computer, nor a protocol of the player's own, for a server.
class PlaylistFollowing
{
public:
    // The loaded link is at depth 0, the entries of its playlist at 1, those of a playlist
    // among them at 2.
    static constexpr int MaxDepth = 2;

    // What became of an entry that ended, a redirect to its playlist's entries aside.
    enum class Ending {
        Opened,            // it was opened, and ended as media does
        RefusedMoreToCome, // it was refused; libmpv goes on with the next entry
        RefusedLast,       // it was refused, and the load has nothing left to open
    };

    // Knows no entry, and so refuses every one.
    PlaylistFollowing() = default;
    // For the entry a load made, of the link given to libmpv. standsFor is the link that one
    // stands for (the station's own, when the player's connection reads it), fromNetwork
    // whether what it gives came from the network.
    PlaylistFollowing(qint64 entry, const QByteArray &link, const QByteArray &standsFor, bool fromNetwork);

    // libmpv is about to open the entry's link: nothing when it may, else why it may not.
    std::optional<QString> refusal(qint64 entry, const QByteArray &link);
    // The entry was a playlist: libmpv put count entries, numbered from first on, in its place.
    void redirected(qint64 entry, qint64 first, int count);
    // The entry ended otherwise; entries of other loads are taken for opened ones.
    Ending ended(qint64 entry);
    // Whether anything of the load is still to be opened or playing.
    bool isOver() const { return m_unfinished == 0; }

private:
    // Entries numbered from first on, count of them, all at the same depth.
    struct Entries {
        qint64 first;
        qint64 count;
        int depth;
        bool fromNetwork;
    };
    const Entries *entriesOf(qint64 entry) const;

    QList<Entries> m_entries;
    QSet<QByteArray> m_opened;
    // Each entry that was opened, and whether the network gave its link's content.
    QHash<qint64, bool> m_openedFromNetwork;
    qint64 m_lastRefused = 0;
    int m_unfinished = 0;
};
