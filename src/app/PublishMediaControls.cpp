#include "PublishMediaControls.h"

#include "MediaEngine.h"
#include "MprisService.h"
#include "TForm1.h"
#include "TRealAudio.h"
#include "TWMP.h"
#include "VolumeGauge.h"

#include <QDBusConnection>

std::unique_ptr<MprisService> PublishMediaControls(TForm1 &player, const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return nullptr;
    auto service = std::make_unique<MprisService>(player, bus);
    MprisService *published = service.get();
    QObject::connect(&player, &TForm1::stationChanged, published, &MprisService::playerChanged);
    for (MediaEngine *engine : {&player.mediaPlayer().engine(), &player.realPlayer().engine()}) {
        QObject::connect(engine, &MediaEngine::statusChanged, published, &MprisService::playerChanged);
        QObject::connect(engine, &MediaEngine::stateChanged, published, &MprisService::playerChanged);
    }
    QObject::connect(&player.volumeGauge(), &VolumeGauge::valueChanged, published, &MprisService::playerChanged);
    return service;
}
