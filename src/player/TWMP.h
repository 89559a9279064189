#pragma once

#include <QObject>
#include <QString>

class MediaEngine;

// The Media Player side of the player window: the operations it performs on that engine,
// under the names it uses for them. It adds nothing to the engine but the volume it starts
// with.
class TWMP : public QObject
{
    Q_OBJECT

public:
    // The control's own volume until the player sets one: the player's gauge starts at 100
    // without being sent.
    static constexpr int DesignVolume = 50;

    explicit TWMP(MediaEngine &engine, QObject *parent = nullptr);

    MediaEngine &engine() const { return m_engine; }

    void setURL(const QByteArray &link);
    void play();  // controls.play
    void stop();  // controls.stop
    void close();
    void show();
    void hide();

    void setVolume(int percent);  // settings.volume
    void setMute(bool muted);     // settings.mute
    void setStretchToFit(bool fit);
    void setFullScreen(bool fullScreen);

    QString status() const;

signals:
    void OnStatusChange();

private:
    MediaEngine &m_engine;
};
