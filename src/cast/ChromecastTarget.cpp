/*
 * Drives a Cast device over one CastChannel. load() keeps the LOAD's media aside and gets the
 * channel open. opened() asks the receiver to LAUNCH the default media receiver, and each receiver
 * status that names it gives the transportId to connect to; only then does sendLoad() send the
 * LOAD. Media statuses from that transport become devicePlays, deviceStopped or deviceRefused, and
 * a lost channel, a CLOSE, or another application taking the device also end the play. Volume and
 * mute go to the receiver as SET_VOLUME, held until the channel opens, and halt() stops the media
 * and the session and closes the channel.
 */
#include "ChromecastTarget.h"

#include "CastChannel.h"

#include <QJsonArray>

namespace {

// A payload holding only its type, for requests that carry nothing else.
QJsonObject typed(const char *type)
{
    return {{QStringLiteral("type"), QLatin1String(type)}};
}

} // namespace

ChromecastTarget::ChromecastTarget(const CastDevice &device, QObject *parent)
    : CastTarget(device, parent)
    , m_channel(new CastChannel(this))
{
    connect(m_channel, &CastChannel::opened, this, &ChromecastTarget::opened);
    connect(m_channel, &CastChannel::received, this, &ChromecastTarget::take);
    // The transport goes with the channel, so the next load launches the receiver again; a loss
    // while idle, stopped or failed is not reported.
    connect(m_channel, &CastChannel::lost, this, [this](const QString &why) {
        m_transportId.clear();
        if (state() == State::Connecting || state() == State::Playing)
            deviceUnreachable(why);
    });
}

ChromecastTarget::~ChromecastTarget() = default;

CastAbilities ChromecastTarget::abilities() const
{
    return {.fetchesHttps = true, .playsHls = true, .acceptedTypes = {}};
}

void ChromecastTarget::load(const CastMedia &media, const QByteArray &link, const QByteArray &contentType)
{
    QJsonObject metadata{{QStringLiteral("metadataType"), 0}, {QStringLiteral("title"), media.title}};
    // Any other logo link is left out of the metadata.
    if (media.logoLink.startsWith("http://") || media.logoLink.startsWith("https://"))
        metadata.insert(QStringLiteral("images"),
                        QJsonArray{QJsonObject{{QStringLiteral("url"), QString::fromUtf8(media.logoLink)}}});
    m_pendingLoad = QJsonObject{
        {QStringLiteral("contentId"), QString::fromUtf8(link)},
        {QStringLiteral("contentType"), QString::fromUtf8(contentType)},
        {QStringLiteral("streamType"), QStringLiteral("LIVE")},
        {QStringLiteral("metadata"), metadata},
    };
    // Reset so that statuses of the media session before this LOAD are not taken for this play:
    // takeMediaStatus counts an IDLE only for a session id seen since.
    m_sawPlaying = false;
    m_mediaSessionId = 0;
    // Three ways in: a closed channel is opened and opened() follows; an open channel whose media
    // receiver already runs gets the LOAD at once; an open channel whose receiver is gone launches
    // it again.
    if (!m_channel->isOpen())
        m_channel->open(device().address, device().port);
    else if (!m_transportId.isEmpty())
        sendLoad();
    else
        opened();
}

void ChromecastTarget::opened()
{
    // A volume or mute asked for while the channel was closed goes out first.
    if (!m_pendingVolume.isEmpty())
        setReceiverVolume(std::exchange(m_pendingVolume, {}));
    // The request id is kept so that only this launch's LAUNCH_ERROR counts as a refusal. Without
    // a load, as when the channel was opened for a volume change, a status request brings back the
    // receiver's volume and mute.
    if (m_pendingLoad)
        m_launchRequest = m_channel->request(
            CastChannel::ReceiverId, CastChannel::ReceiverNamespace,
            {{QStringLiteral("type"), QStringLiteral("LAUNCH")}, {QStringLiteral("appId"), QLatin1String(MediaReceiverAppId)}});
    else
        m_channel->request(CastChannel::ReceiverId, CastChannel::ReceiverNamespace, typed("GET_STATUS"));
}

void ChromecastTarget::sendLoad()
{
    // The media is taken out of m_pendingLoad, so the receiver statuses that keep coming after the
    // launch send the LOAD once.
    if (!m_pendingLoad)
        return;
    m_loadRequest = m_channel->request(m_transportId, CastChannel::MediaNamespace,
                                       {{QStringLiteral("type"), QStringLiteral("LOAD")},
                                        {QStringLiteral("media"), *std::exchange(m_pendingLoad, std::nullopt)},
                                        {QStringLiteral("autoplay"), true}});
}

void ChromecastTarget::take(const QByteArray &source, const QByteArray &nameSpace, const QJsonObject &payload)
{
    const QString type = payload.value(QStringLiteral("type")).toString();
    const int requestId = payload.value(QStringLiteral("requestId")).toInt();
    // Receiver statuses are taken from any source; a LAUNCH_ERROR only when it answers this
    // target's LAUNCH.
    if (nameSpace == CastChannel::ReceiverNamespace) {
        if (type == QLatin1String("RECEIVER_STATUS"))
            takeReceiverStatus(payload.value(QStringLiteral("status")).toObject());
        else if (type == QLatin1String("LAUNCH_ERROR") && requestId == m_launchRequest)
            deviceRefused(tr("the device could not start its media player"));
        return;
    }
    if (nameSpace == CastChannel::ConnectionNamespace) {
        // The media receiver was closed, by another sender or on the device.
        if (type == QLatin1String("CLOSE") && source == m_transportId) {
            m_transportId.clear();
            deviceStopped(tr("the device's media player was closed"));
        }
        return;
    }
    // Media messages count only from the receiver this target is connected to, and a failure only
    // when it answers the current LOAD; those of an earlier transport or request are dropped.
    if (nameSpace != CastChannel::MediaNamespace || source != m_transportId)
        return;
    if (type == QLatin1String("MEDIA_STATUS"))
        takeMediaStatus(payload);
    else if ((type == QLatin1String("LOAD_FAILED") || type == QLatin1String("LOAD_CANCELLED")) && requestId == m_loadRequest)
        deviceRefused(tr("the device could not load the station"));
    else if (type == QLatin1String("INVALID_REQUEST") && requestId == m_loadRequest)
        deviceRefused(tr("the device refused the station (%1)").arg(payload.value(QStringLiteral("reason")).toString()));
}

void ChromecastTarget::takeReceiverStatus(const QJsonObject &status)
{
    const QJsonObject volume = status.value(QStringLiteral("volume")).toObject();
    if (volume.contains(QStringLiteral("level")))
        noteVolume(qBound(0, qRound(volume.value(QStringLiteral("level")).toDouble() * 100), 100));
    if (volume.contains(QStringLiteral("muted")))
        noteMuted(volume.value(QStringLiteral("muted")).toBool());

    QByteArray transportId;
    // Should several entries name the media receiver, the last one's transport and session are
    // kept.
    for (const QJsonValue application : status.value(QStringLiteral("applications")).toArray()) {
        const QJsonObject app = application.toObject();
        if (app.value(QStringLiteral("appId")).toString() == QLatin1String(MediaReceiverAppId)) {
            transportId = app.value(QStringLiteral("transportId")).toString().toUtf8();
            m_sessionId = app.value(QStringLiteral("sessionId")).toString();
        }
    }
    // Before the launch has brought the receiver up no transport is held, so its absence is no end
    // of play; only losing a transport held while connecting or playing is.
    if (transportId.isEmpty()) {
        // Another application took the device over.
        if (!m_transportId.isEmpty() && (state() == State::Connecting || state() == State::Playing)) {
            m_transportId.clear();
            deviceStopped(tr("the device went on to another application"));
        }
        return;
    }
    // A transport is connected to once; the same transport in later statuses is left as it is.
    if (transportId != m_transportId) {
        m_transportId = transportId;
        m_channel->connectTo(m_transportId);
    }
    // Called after connecting, so the LOAD follows the connect; it does nothing when no load
    // waits.
    sendLoad();
}

// An idle status counts only for the media session this play started: a new LOAD makes the
// device tell of the end of the one before.
void ChromecastTarget::takeMediaStatus(const QJsonObject &payload)
{
    const QJsonArray statuses = payload.value(QStringLiteral("status")).toArray();
    if (statuses.isEmpty())
        return;
    const QJsonObject status = statuses.first().toObject();
    const int mediaSessionId = status.value(QStringLiteral("mediaSessionId")).toInt();
    const QString playerState = status.value(QStringLiteral("playerState")).toString();
    // Any state but IDLE, such as BUFFERING after the LOAD, makes its session this play's.
    if (playerState != QLatin1String("IDLE")) {
        m_mediaSessionId = mediaSessionId;
        if (playerState == QLatin1String("PLAYING")) {
            m_sawPlaying = true;
            devicePlays();
        }
        return;
    }
    const QString reason = status.value(QStringLiteral("idleReason")).toString();
    // After a LOAD the device reports IDLE for the session it replaced, say 5, while
    // m_mediaSessionId is still 0 or already the new 6, so that IDLE is ignored, as is one without
    // a reason.
    if (mediaSessionId == 0 || mediaSessionId != m_mediaSessionId || reason.isEmpty())
        return;
    // An ERROR before the first PLAYING means the station never played, so it counts as a refusal;
    // after it, as a stop.
    if (reason != QLatin1String("ERROR"))
        deviceStopped(tr("the device stopped playing"));
    else if (m_sawPlaying)
        deviceStopped(tr("the device could not go on playing the station"));
    else
        deviceRefused(tr("the device could not play the station"));
}

void ChromecastTarget::halt()
{
    // Dropped first so a receiver status arriving later cannot still send the LOAD.
    m_pendingLoad.reset();
    if (!m_channel->isOpen())
        return;
    // The media is stopped only when a media session is known, then the receiver session named in
    // the last status.
    if (!m_transportId.isEmpty() && m_mediaSessionId != 0)
        m_channel->request(m_transportId, CastChannel::MediaNamespace,
                           {{QStringLiteral("type"), QStringLiteral("STOP")}, {QStringLiteral("mediaSessionId"), m_mediaSessionId}});
    if (!m_sessionId.isEmpty())
        m_channel->request(CastChannel::ReceiverId, CastChannel::ReceiverNamespace,
                           {{QStringLiteral("type"), QStringLiteral("STOP")}, {QStringLiteral("sessionId"), m_sessionId}});
    // The ids are cleared so the next load launches and connects anew.
    m_transportId.clear();
    m_sessionId.clear();
    m_mediaSessionId = 0;
    m_channel->close();
}

void ChromecastTarget::setReceiverVolume(const QJsonObject &volume)
{
    m_channel->request(CastChannel::ReceiverId, CastChannel::ReceiverNamespace,
                       {{QStringLiteral("type"), QStringLiteral("SET_VOLUME")}, {QStringLiteral("volume"), volume}});
}

// The device tells the volume it took in its next receiver status.
void ChromecastTarget::setVolume(int percent)
{
    // 150 is sent as 1.0, 37 as 0.37.
    const QJsonObject volume{{QStringLiteral("level"), qBound(0, percent, 100) / 100.0}};
    if (m_channel->isOpen()) {
        setReceiverVolume(volume);
        return;
    }
    // Until the channel opens, the last asked change waits here; setMuted uses the same field, so
    // a mute asked after a volume, both before the open, replaces it.
    m_pendingVolume = volume;
    m_channel->open(device().address, device().port);
}

void ChromecastTarget::setMuted(bool muted)
{
    const QJsonObject volume{{QStringLiteral("muted"), muted}};
    if (m_channel->isOpen()) {
        setReceiverVolume(volume);
        return;
    }
    m_pendingVolume = volume;
    m_channel->open(device().address, device().port);
}
