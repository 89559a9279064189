/*
 * Makes the MprisService only when the bus is connected, then ties every session and engine signal
 * that changes what the desktop shows to its playerChanged. The caller owns the returned service;
 * since it is the receiver, Qt drops these connections when it is destroyed.
 */
#include "PublishMediaControls.h"

#include "MediaEngine.h"
#include "MprisService.h"
#include "PlaybackSession.h"

#include <QDBusConnection>

std::unique_ptr<MprisService> PublishMediaControls(PlaybackSession &session, const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return nullptr;
    auto service = std::make_unique<MprisService>(session, bus);
    MprisService *published = service.get();
    QObject::connect(&session, &PlaybackSession::stationChanged, published, &MprisService::playerChanged);
    // Both engines are watched, because a station may play through either one.
    for (MediaEngine *engine : {&session.mediaPlayerEngine(), &session.realPlayerEngine()}) {
        QObject::connect(engine, &MediaEngine::statusChanged, published, &MprisService::playerChanged);
        QObject::connect(engine, &MediaEngine::stateChanged, published, &MprisService::playerChanged);
    }
    QObject::connect(&session, &PlaybackSession::volumeChanged, published, &MprisService::playerChanged);
    QObject::connect(&session, &PlaybackSession::playingArtChanged, published, &MprisService::playerChanged);
    QObject::connect(&session, &PlaybackSession::programmeChanged, published, &MprisService::playerChanged);
    QObject::connect(&session, &PlaybackSession::timeshiftChanged, published, &MprisService::playerChanged);
    return service;
}
