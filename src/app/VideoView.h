#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class MediaEngine;
class VideoSurface;

// The video area of one engine: a black area until the engine has video to show. Only then,
// and where the platform can, it makes the OpenGL surface that draws the picture, so that
// playing audio never loads the OpenGL driver; without OpenGL it stays black (the engine
// then decodes without showing video). It shows and hides with the engine; while the
// engine is full screen (the player window shows the video area alone then), Escape or a
// double click on it ends that.
class VideoView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoView(MediaEngine &engine, QWidget *parent = nullptr);
    ~VideoView() override;

    // Whether the picture is drawn: false until the engine has video to show, while it plays
    // media without a picture, and always on a platform or engine without OpenGL video.
    bool drawsVideo() const;
    // Shown, scaled to fit and centred on the window's background, until video is drawn over
    // it; a null image leaves the area black. The caption, when given, stands under it.
    void setLogo(const QImage &logo, const QString &caption = {});
    const QString &caption() const { return m_caption; }

signals:
    // The player leaves the RealPlayer side's full screen with it.
    void leftButtonReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void leaveFullScreen();
    void makeSurface();
    void hideSurface();
    void dropSurface();

    QPointer<MediaEngine> m_engine;
    VideoSurface *m_surface = nullptr;
    // No OpenGL here, or the engine's renderer could not be set up: the area stays black.
    bool m_surfaceRefused = false;
    QImage m_logo;
    QString m_caption;
};
