#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class MediaPlayerControls;
class MprisPlayerAdaptor;

// Puts the player on a bus for the desktop's media controls, media keys and playerctl, as
// MPRIS 2 asks: the object /org/mpris/MediaPlayer2 under the name
// org.mpris.MediaPlayer2.quillo_vela. A second player running beside the first takes that
// name with ".instance" and its process id.
class MprisService : public QObject
{
    Q_OBJECT

public:
    static const QString BusName;
    static const QString ObjectPath;

    MprisService(MediaPlayerControls &player, const QDBusConnection &bus, QObject *parent = nullptr);
    ~MprisService() override;

    // The name taken on the bus; empty when none could be taken.
    QString busName() const { return m_busName; }

    // Reads the player again and announces what changed with PropertiesChanged, so that
    // panels follow. To be called whenever something the player shows may have changed.
    void playerChanged();

private:
    QDBusConnection m_bus;
    MprisPlayerAdaptor *m_playerAdaptor = nullptr;
    bool m_objectRegistered = false;
    QString m_busName;
    QVariantMap m_announced;
};
