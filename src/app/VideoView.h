#pragma once

#include <QPointer>
#include <QWidget>

class MediaEngine;
class VideoSurface;

// The video area of one engine. It draws the engine's picture with OpenGL where the platform
// can, and is a black area otherwise (the engine then decodes without showing video). It
// shows and hides with the engine and goes full screen with it, alone, coming back to its
// place in the window afterwards.
class VideoView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoView(MediaEngine &engine, QWidget *parent = nullptr);
    ~VideoView() override;

    // Whether the picture is drawn; false on a platform or engine without OpenGL video.
    bool drawsVideo() const;

signals:
    // The player leaves the RealPlayer side's full screen with it.
    void leftButtonReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void followFullScreen(bool fullScreen);
    void leaveFullScreen();
    void dropSurface();

    QPointer<MediaEngine> m_engine;
    VideoSurface *m_surface = nullptr;
    bool m_fullScreen = false;
};
