#pragma once

#include "CastDiscovery.h"
#include "CastTarget.h"
#include "Station.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class StreamTypeProbe;

// Where the session's station plays when it does not play on this computer: the devices the
// search finds, the one chosen, and the station handed to it. The session gives it PLAY,
// STOP, the volume and the mute while a device is chosen; the menus list what it found.
// Nothing is searched before searchDevices() (the "Play on" menu opened); the search goes on
// while a device is chosen and stops a while after the menu was last opened with none chosen.
class CastPlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr int SearchLingerMs = 5 * 60 * 1000;
    // A device let go of keeps its connection this long, for its Stop to arrive.
    static constexpr int LeavingTargetMs = 10 * 1000;

    explicit CastPlayback(QObject *parent = nullptr, CastDiscovery::Pace pace = {}, int searchLingerMs = SearchLingerMs);
    ~CastPlayback() override;

    void searchDevices();
    bool isSearching() const { return m_discovery && m_discovery->isSearching(); }
    // As found, by name.
    QList<CastDevice> devices() const;
    // A renderer's description link or a Cast device's address; the device joins the list,
    // or the status line says why not.
    void addByAddress(const QString &address);

    // False for an id the search does not list.
    bool choose(const QByteArray &id);
    // The device chosen is let go of (stopped when it played).
    void chooseThisComputer();
    bool isChosen() const { return m_target != nullptr; }
    QByteArray chosenId() const { return m_target ? m_target->device().id : QByteArray(); }
    QString chosenName() const { return m_target ? m_target->device().name : QString(); }

    void play(const Station &station);
    void stop();
    // The device is taking the station or plays it.
    bool isActive() const;
    CastTarget::State state() const { return m_target ? m_target->state() : CastTarget::State::Idle; }
    // What the station's stream last called its title, as the relay saw it.
    QString streamTitle() const { return m_streamTitle; }

    // The device's own: -1 before it told its volume.
    int volume() const { return m_target ? m_target->volume() : -1; }
    bool isMuted() const { return m_target && m_target->isMuted(); }
    void setVolume(int percent);
    void setMuted(bool muted);

signals:
    void devicesChanged();
    // A device was chosen, or this computer again.
    void choiceChanged();
    // The device started, stopped, failed or went.
    void activityChanged();
    // The device stopped by itself, refused the station or went: the status line said why.
    void ended();
    void volumeChanged(int percent);
    void mutedChanged(bool muted);
    // A sentence for the status line.
    void statusChanged(const QString &sentence);

private:
    void makeDiscovery();
    void followTarget();
    void targetChanged(CastTarget::State state, const QString &message);
    void deviceLost(const QByteArray &id);
    void hand(CastMedia media, const QByteArray &contentType);
    void dropTarget();
    void letGo();
    void stopSearchWhenIdle();

    const CastDiscovery::Pace m_pace;
    CastDiscovery *m_discovery = nullptr;
    std::unique_ptr<CastTarget> m_target;
    StreamTypeProbe *m_probe;
    CastMedia m_asked;  // what the probe is asked about
    QTimer m_searchLinger;
    QString m_streamTitle;
};
