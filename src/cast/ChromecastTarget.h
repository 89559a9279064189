#pragma once

#include "CastTarget.h"

#include <QJsonObject>

#include <optional>

class CastChannel;

// A Cast device: the default media receiver is started on it, connected to, and given the
// station with LOAD (a live stream, with its title and logo); its media status tells whether
// it plays. The volume is the receiver's own.
class ChromecastTarget : public CastTarget
{
    Q_OBJECT

public:
    static constexpr char MediaReceiverAppId[] = "CC1AD845";

    ChromecastTarget(const CastDevice &device, QObject *parent = nullptr);
    ~ChromecastTarget() override;

    void setVolume(int percent) override;
    void setMuted(bool muted) override;

protected:
    CastAbilities abilities() const override;
    void load(const CastMedia &media, const QByteArray &link, const QByteArray &contentType) override;
    void halt() override;

private:
    void opened();
    void take(const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload);
    void takeReceiverStatus(const QJsonObject &status);
    void takeMediaStatus(const QJsonObject &payload);
    void sendLoad();
    void setReceiverVolume(const QJsonObject &volume);

    CastChannel *m_channel;
    std::optional<QJsonObject> m_pendingLoad;  // the LOAD's media, waiting for the receiver
    QJsonObject m_pendingVolume;               // a change asked for before the channel was open
    QByteArray m_transportId;                  // the media receiver's, once it runs
    QString m_sessionId;
    int m_mediaSessionId = 0;
    int m_launchRequest = 0;
    int m_loadRequest = 0;
    bool m_sawPlaying = false;
};
