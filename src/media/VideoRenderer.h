#pragma once

#include <QObject>

// What a video widget needs from an engine to draw its picture with OpenGL on the GUI
// thread. The widget lives in the application; the engine knows nothing of widgets.
class VideoRenderer : public QObject
{
    Q_OBJECT

public:
    using GetProcAddress = void *(*)(void *context, const char *name);
    using QObject::QObject;

    // Called with the widget's OpenGL context current; false when no renderer could be made
    // (the engine then decodes without showing video).
    virtual bool initialize(GetProcAddress getProcAddress, void *context) = 0;
    // Draws the current frame into the framebuffer object fbo of the given size.
    virtual void render(int fbo, int width, int height) = 0;
    // Called with the context current before the widget's context goes away.
    virtual void shutdown() = 0;

signals:
    // The engine decodes video that nothing shows yet: a widget that can draw it sets up
    // its OpenGL surface now, and only then. Audio-only media never ask for one, so they
    // never load the OpenGL driver. Delivered on the GUI thread, possibly more than once.
    void videoStarted();
    // The media now playing has no picture (or nothing plays): what was drawn last belongs to
    // other media, and is not shown over this one.
    void videoEnded();
    // A new frame is ready; delivered on the GUI thread.
    void frameReady();
    // The engine is going away while the renderer is still set up: a widget drawing with it
    // calls shutdown() now, with its context current, as the engine cannot make it current.
    void aboutToClose();
};
