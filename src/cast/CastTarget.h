#pragma once

#include "CastDevice.h"
#include "CastMedia.h"
#include "CastRoute.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class CastRelay;

// One device as the playback session drives it: play a station there, stop it, set the
// device's own volume and mute, and follow what the device does. Every operation returns at
// once; what follows is told through the signals. The station is given to the device as it
// is where the device can fetch it (CastRouteFor), else through a relay of this computer; a
// device that cannot start the link as it is gets it through the relay before anything is said.
class CastTarget : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle,        // nothing asked yet
        Connecting,  // the station is being handed to the device
        Playing,
        Stopped,     // by stop(), or by the device itself (then with a message)
        Failed,      // the device or the station refused; the message says why
        Gone,        // the device left the network or stopped answering
    };
    Q_ENUM(State)

    // A device that takes the station but has not started it within this is given up on; one
    // fed by the relay must also have come to fetch it.
    static constexpr int StartDeadlineMs = 20 * 1000;
    // A device fed by the relay that let go of the stream and has not come back for it within
    // this has stopped playing, whatever it says: a device whose decoder gave up may go on
    // saying it plays.
    static constexpr int RefetchGraceMs = 10 * 1000;

    // The kind of target the device calls for.
    static std::unique_ptr<CastTarget> create(const CastDevice &device);
    ~CastTarget() override;

    const CastDevice &device() const { return m_device; }
    State state() const { return m_state; }
    // Why the device stopped, failed or went, in plain words, the device named; empty otherwise.
    const QString &message() const { return m_message; }
    // Whether the station reaches the device through this computer.
    bool isRelayed() const { return m_relay != nullptr; }
    // As the device last told them: -1 before it told its volume.
    int volume() const { return m_volume; }
    bool isMuted() const { return m_muted; }

    void play(const CastMedia &media);
    void stop();
    virtual void setVolume(int percent) = 0;  // 0..100
    virtual void setMuted(bool muted) = 0;
    // The search says the device has left the network.
    void deviceLost();

signals:
    void stateChanged(CastTarget::State state, const QString &message);
    void volumeChanged(int percent);
    void mutedChanged(bool muted);
    // The device refused a change of its volume or mute; what plays goes on.
    void settingRefused(const QString &message);
    // The station sent a title, as the relay sees it (its bytes as sent): a device that fetches
    // the station itself tells none.
    void streamTitleReceived(const QByteArray &title);

protected:
    CastTarget(const CastDevice &device, QObject *parent);

    // What the device can fetch by itself.
    virtual CastAbilities abilities() const = 0;
    // Hand the device the link to fetch and play, with the stream's content type.
    virtual void load(const CastMedia &media, const QByteArray &link, const QByteArray &contentType) = 0;
    // Stop the device, and end every connection and subscription to it.
    virtual void halt() = 0;

    // What the device does, as the subclass learns it.
    void devicePlays();
    // The device ended the play by itself, or never started it.
    void deviceStopped(const QString &why);
    // The device refused the station.
    void deviceRefused(const QString &why);
    // The device did not answer.
    void deviceUnreachable(const QString &why);
    void noteVolume(int percent);
    void noteMuted(bool muted);
    // "NAME: why".
    QString aboutDevice(const QString &why) const;

private:
    void startRelay();
    void dropRelay();
    void setState(State state, const QString &message = {});
    void checkStarted();

    CastDevice m_device;
    State m_state = State::Idle;
    QString m_message;
    CastMedia m_media;
    std::unique_ptr<CastRelay> m_relay;
    bool m_relayTried = false;
    QTimer m_startDeadline;
    QTimer m_refetchGrace;
    int m_volume = -1;
    bool m_muted = false;
};
