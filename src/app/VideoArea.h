#pragma once

#include <QWidget>

class MediaEngine;
class VideoView;

// The picture of the player window: both engines draw here, one over the other, and the one of
// the last play shows. It follows the engines in and out of full screen; the window decides
// what full screen does to it.
class VideoArea : public QWidget
{
    Q_OBJECT

public:
    VideoArea(MediaEngine &mediaPlayer, MediaEngine &realPlayer, QWidget *parent);

    VideoView &realPlayerView() { return *m_realPlayerView; }
    // Both engines leave full screen; an engine that cannot is simply left as it is.
    void leaveEngineFullScreen();
    // The playing station's logo, shown where no video is drawn; a null image shows none. The
    // caption says where it plays when not here.
    void showLogo(const QImage &logo, const QString &caption = {});

signals:
    // An engine went into or out of full screen.
    void fullScreenChanged(bool fullScreen);
    // An engine was put away in full screen (a play on the other one): the full screen goes
    // along with it.
    void fullScreenEngineHidden();

private:
    MediaEngine &m_mediaPlayer;
    MediaEngine &m_realPlayer;
    VideoView *m_mediaPlayerView = nullptr;
    VideoView *m_realPlayerView = nullptr;
};
