/*
 * Plays a station on one device, with the link as it is or through a CastRelay, and keeps the
 * state that the UI is told about. create picks ChromecastTarget for Cast devices and
 * RendererTarget for all others. load and halt do the device's part. The device's answers come
 * back through devicePlays, deviceStopped, deviceRefused, deviceUnreachable, noteVolume and
 * noteMuted. Two timers guard playback: the start deadline, and a grace period after the device
 * drops the relay's stream.
 */
#include "CastTarget.h"

#include "CastRelay.h"
#include "ChromecastTarget.h"
#include "LiveConnection.h"
#include "RendererTarget.h"

std::unique_ptr<CastTarget> CastTarget::create(const CastDevice &device)
{
    if (device.kind == CastDevice::Kind::Chromecast)
        return std::make_unique<ChromecastTarget>(device);
    return std::make_unique<RendererTarget>(device);
}

CastTarget::CastTarget(const CastDevice &device, QObject *parent) : QObject(parent), m_device(device)
{
    // Started by play and restarted when the relay is tried. When it fires, checkStarted looks at
    // how far the device got.
    m_startDeadline.setSingleShot(true);
    m_startDeadline.setInterval(StartDeadlineMs);
    connect(&m_startDeadline, &QTimer::timeout, this, &CastTarget::checkStarted);
    // Runs from the relay's deviceLeft until the device fetches again. If it runs out, playback
    // ends.
    m_refetchGrace.setSingleShot(true);
    m_refetchGrace.setInterval(RefetchGraceMs);
    connect(&m_refetchGrace, &QTimer::timeout, this,
            [this] { deviceStopped(tr("the device stopped fetching the station")); });
}

CastTarget::~CastTarget() = default;

// The old relay goes first, so none of its signals reach the new play. The relay may be tried once
// per play.
void CastTarget::play(const CastMedia &media)
{
    dropRelay();
    m_media = media;
    m_relayTried = false;
    setState(State::Connecting);
    m_startDeadline.start();
    if (CastRouteFor(media, abilities()) == CastRoute::Direct)
        load(media, media.link, BareContentType(media.contentType));
    else
        startRelay();
}

void CastTarget::stop()
{
    m_startDeadline.stop();
    // Halt is only sent while the device may be doing something.
    if (m_state == State::Connecting || m_state == State::Playing)
        halt();
    dropRelay();
    setState(State::Stopped);
}

void CastTarget::deviceLost()
{
    if (m_state == State::Gone)
        return;
    deviceUnreachable(tr("the device has left the network"));
}

void CastTarget::startRelay()
{
    m_relayTried = true;
    // The relay has no parent; this object owns it through m_relay until dropRelay hands it to
    // deleteLater.
    m_relay = std::make_unique<CastRelay>(m_device.localAddress, m_device.address);
    connect(m_relay.get(), &CastRelay::ready, this, [this](const QByteArray &link, const QByteArray &contentType) {
        load(m_media, link, contentType);
    });
    connect(m_relay.get(), &CastRelay::failed, this, [this](const QString &why) {
        // A failure after playing began counts as a stop; before that, it counts as a failure.
        const bool wasPlaying = m_state == State::Playing;
        halt();
        dropRelay();
        m_startDeadline.stop();
        setState(wasPlaying ? State::Stopped : State::Failed, aboutDevice(why));
    });
    connect(m_relay.get(), &CastRelay::titleReceived, this, &CastTarget::streamTitleReceived);
    connect(m_relay.get(), &CastRelay::deviceLeft, &m_refetchGrace, qOverload<>(&QTimer::start));
    connect(m_relay.get(), &CastRelay::fetched, &m_refetchGrace, &QTimer::stop);
    m_relay->start(m_media);
}

// The relay may be the one telling of its end: it goes once its signal has returned.
void CastTarget::dropRelay()
{
    m_refetchGrace.stop();
    if (!m_relay)
        return;
    // Cuts every connection from the relay, so nothing it emits afterwards reaches this target.
    m_relay->disconnect();
    m_relay.release()->deleteLater();
}

void CastTarget::checkStarted()
{
    // Still connecting at the deadline is a refusal, and that may still try the relay once.
    if (m_state == State::Connecting) {
        deviceRefused(tr("the device did not start playing"));
        return;
    }
    // A device in standby may take every command, say it plays, and never fetch anything.
    if (m_state == State::Playing && m_relay && !m_relay->wasFetched()) {
        halt();
        dropRelay();
        setState(State::Failed, aboutDevice(tr("the device took the station but never fetched it; it may be in standby")));
    }
}

void CastTarget::devicePlays()
{
    if (m_state == State::Connecting)
        setState(State::Playing);
}

void CastTarget::deviceStopped(const QString &why)
{
    // A stop before playing began is handled as a refusal, so the relay can still be tried.
    if (m_state == State::Connecting) {
        deviceRefused(why);
        return;
    }
    if (m_state != State::Playing)
        return;
    m_startDeadline.stop();
    halt();
    dropRelay();
    setState(State::Stopped, aboutDevice(why));
}

// A link given as it is that the device could not start may still play through the relay,
// which reads what devices often cannot (an ICY answer, a playlist, a missing type).
void CastTarget::deviceRefused(const QString &why)
{
    if (m_state != State::Connecting)
        return;
    // A refused direct link gets one try through the relay, and only when LiveConnection can open
    // it. The deadline starts over, so a second refusal ends in Failed.
    if (!m_relayTried && LiveConnection::opens(m_media.link)) {
        halt();
        startRelay();
        m_startDeadline.start();
        return;
    }
    m_startDeadline.stop();
    halt();
    dropRelay();
    setState(State::Failed, aboutDevice(why));
}

void CastTarget::deviceUnreachable(const QString &why)
{
    m_startDeadline.stop();
    halt();
    dropRelay();
    setState(State::Gone, aboutDevice(why));
}

// Volume and mute changes are signalled only when the value actually differs.
void CastTarget::noteVolume(int percent)
{
    if (percent == m_volume)
        return;
    m_volume = percent;
    emit volumeChanged(percent);
}

void CastTarget::noteMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    emit mutedChanged(muted);
}

QString CastTarget::aboutDevice(const QString &why) const
{
    return tr("%1: %2").arg(m_device.name, why);
}

void CastTarget::setState(State state, const QString &message)
{
    // The same state with the same message emits nothing, so a repeated stop sends no second
    // signal.
    if (state == m_state && message == m_message)
        return;
    m_state = state;
    m_message = message;
    emit stateChanged(state, message);
}
