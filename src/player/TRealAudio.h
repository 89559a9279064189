#pragma once

#include "PlaylistFetch.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>

#include <chrono>

class MediaEngine;

// The RealPlayer side of the player window: the operations it performs on that engine,
// under the names it uses for them. Beyond the engine it reads .ram playlists: it fetches
// the text of an http(s) .ram link and plays its first stream link, moving on to the next
// one whenever the engine cannot play a link.
class TRealAudio : public QObject
{
    Q_OBJECT

public:
    // A link whose path looks like a playlist may still be a live stream: an answer longer
    // than any .ram playlist is taken as one, and the engine plays the link itself.
    static constexpr qint64 MaxPlaylistBytes = 64 * 1024;
    static constexpr std::chrono::seconds PlaylistDeadline{10};

    explicit TRealAudio(MediaEngine &engine, QObject *parent = nullptr);

    // A deadline other than PlaylistDeadline for the playlists fetched from now on.
    void setPlaylistDeadline(std::chrono::seconds deadline) { m_playlistDeadline = deadline; }

    MediaEngine &engine() const { return m_engine; }

    void SetSource(const QByteArray &link);
    void DoPlay();
    void DoStop();
    void Show();
    void Hide();

    void SetVolume(int percent);
    void SetMute(bool muted);

    // The fit switch is two options, set in this order: SetOwnSize(not Fit), SetScaleToFit(Fit).
    void SetOwnSize(bool ownSize);
    void SetScaleToFit(bool scale);

    void SetFullScreen();
    bool GetFullScreen() const;
    void SetOriginalSize();  // leaves full screen

    // The options set once at start-up, in this order: off, off, on, off.
    void SetSeekBar(bool on);     // "osd-bar": the on-screen seek bar over the picture
    void SetCoverArt(bool on);    // "audio-display": a radio stream's cover image as video
    void SetKeepAspect(bool on);  // "keepaspect": the picture keeps its proportions
    void SetLoop(bool on);        // "loop-file": a stream that ends starts over

    QString GetStatusText() const;

signals:
    void OnStateChange();      // the engine's status changed
    void OnStatsInfoChange();  // the playlist's own status changed (fetching, failed)

private:
    void setFlagOption(const char *name, bool on);
    void onPlaylistText(const QByteArray &text);
    void onPlaylistFailed(PlaylistFetch::Failure failure, const QString &reason);
    void onEngineFailed();
    void playLink(const QByteArray &link);
    void playNextLink();
    void setPlaylistStatus(const QString &text);

    MediaEngine &m_engine;
    PlaylistFetch m_download;
    std::chrono::seconds m_playlistDeadline = PlaylistDeadline;
    QByteArray m_source;
    QByteArrayList m_links;  // of the playlist being played, the ones not yet tried
    // While a playlist is fetched, or when it failed, its status stands in for the engine's.
    QString m_playlistStatus;
};
