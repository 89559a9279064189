/*
 * Drives a UPnP renderer through SOAP actions that are queued and sent strictly one at a time,
 * each callback run before the next action goes out. load() chains Stop, SetAVTransportURI and
 * Play. On success follow() subscribes to events, starts polling GetTransportInfo and reads volume
 * and mute. m_play numbers each play so that answers belonging to an earlier load() or halt() are
 * ignored. Transport states from polls and from events both go through takeTransport(), which
 * decides whether the device plays, stopped or refused the station.
 */
#include "RendererTarget.h"

#include "DeviceRequest.h"
#include "DidlLite.h"
#include "RendererEvents.h"
#include "UpnpFault.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace {

// The actions here address instance 0; playerZeroWith() puts InstanceID first, ahead of the
// action's own arguments.
const Soap::Arguments PlayerZero{{"InstanceID", QStringLiteral("0")}};

Soap::Arguments playerZeroWith(const Soap::Arguments &arguments)
{
    return PlayerZero + arguments;
}

} // namespace

RendererTarget::RendererTarget(const CastDevice &device, QObject *parent)
    : CastTarget(device, parent)
    , m_network(NewDeviceNetwork(this))
    , m_events(new RendererEvents(*m_network, device.address, device.localAddress, this))
{
    connect(&m_poll, &QTimer::timeout, this, &RendererTarget::poll);
    connect(m_events, &RendererEvents::changed, this, &RendererTarget::takeChange);
    // The poll rate changes only once a play is loaded: every 5 s when any subscription was taken,
    // every second when none was.
    connect(m_events, &RendererEvents::subscribed, this, [this](bool any) {
        if (m_loaded)
            m_poll.start(any ? PollWithEventsMs : PollMs);
    });
    // Losing a subscription brings polling back to every second.
    connect(m_events, &RendererEvents::lost, this, [this] {
        if (m_loaded)
            m_poll.start(PollMs);
    });
    // What the renderer plays decides which streams it gets as they are; until it answers, the
    // content types are taken as unknown.
    if (const std::optional<UpnpService> &manager = device.description.connectionManager) {
        // This goes into the action queue like any other, so it is answered before the Stop of a
        // load() that comes later; on failure m_acceptedTypes stays empty.
        call(*manager, "GetProtocolInfo", {}, [this](const Outcome &outcome) {
            if (outcome.kind == Outcome::Kind::Done)
                m_acceptedTypes = HttpContentTypesOf(outcome.answer.values.value(QStringLiteral("Sink")));
        });
    }
}

RendererTarget::~RendererTarget() = default;

CastAbilities RendererTarget::abilities() const
{
    return {.fetchesHttps = false, .playsHls = false, .acceptedTypes = m_acceptedTypes};
}

void RendererTarget::call(const UpnpService &service, const QByteArray &action, const Soap::Arguments &arguments,
                          Done done)
{
    // The action goes out now only when nothing is in flight; otherwise sendNextAction() sends it
    // after the current one is answered.
    m_actions.append({service, action, arguments, std::move(done)});
    if (!m_acting)
        sendNextAction();
}

void RendererTarget::sendNextAction()
{
    // m_acting becomes false only when the queue has run empty, which lets the next call() send at
    // once.
    m_acting = !m_actions.isEmpty();
    if (m_acting)
        send(m_actions.takeFirst());
}

RendererTarget::Outcome RendererTarget::outcomeOf(const DeviceReply &reply, const Action &action)
{
    // A non-empty failure means no usable reply came back; it counts as Unreachable whatever the
    // body holds.
    if (!reply.failure.isEmpty())
        return {Outcome::Kind::Unreachable, {}, reply.failure};
    const Soap::Answer answer = Soap::readAnswer(reply.body, action.name);
    switch (answer.kind) {
    case Soap::Answer::Kind::Done:
        return {Outcome::Kind::Done, answer, {}};
    case Soap::Answer::Kind::Fault:
        return {Outcome::Kind::Refused, answer, UpnpFaultText(action.service.type, answer.errorCode, answer.errorDescription)};
    case Soap::Answer::Kind::Unreadable:
        break;
    }
    // The reply is neither this action's response nor a fault. With status 200 the body could not
    // be read; otherwise the HTTP status is reported, as in "the device answered HTTP 500".
    return {Outcome::Kind::Refused, answer,
            reply.status == 200 ? tr("the device's answer could not be read") : tr("the device answered HTTP %1").arg(reply.status)};
}

void RendererTarget::send(const Action &action)
{
    DeviceRequest request;
    request.method = "POST";
    request.url = action.service.controlUrl;
    request.headers = {{"Content-Type", "text/xml; charset=\"utf-8\""},
                       {"SOAPACTION", Soap::actionHeader(action.service.type, action.name)}};
    request.body = Soap::requestBody(action.service.type, action.name, action.arguments);
    request.deadlineMs = ActionDeadlineMs;
    SendDeviceRequest(*m_network, request, this, [this, action](const DeviceReply &reply) {
        // What the answer sets off may end this target (the device went away).
        const QPointer<RendererTarget> alive(this);
        // The callback runs before the next action is sent, so an action it queues goes behind
        // those already waiting.
        action.done(outcomeOf(reply, action));
        if (alive)
            sendNextAction();
    });
}

// Some renderers take a new stream only once stopped: the play before is stopped first,
// whatever the answer.
void RendererTarget::load(const CastMedia &media, const QByteArray &link, const QByteArray &contentType)
{
    // Each callback below compares its captured play with m_play, so a later load() or halt() cuts
    // the chain at its next step.
    const quint64 play = ++m_play;
    // Polling and the per-play counters are reset; with m_loaded false, polls and events that
    // still arrive are ignored until Play succeeds.
    m_poll.stop();
    m_loaded = false;
    m_sawPlaying = false;
    m_stoppedBeforeStart = 0;
    m_missedPolls = 0;
    const UpnpService transport = device().description.avTransport;
    const Soap::Arguments uri = playerZeroWith({
        {"CurrentURI", QString::fromUtf8(link)},
        {"CurrentURIMetaData", DidlLiteMetadata(media, link, contentType)},
    });
    auto unlessAnswered = [this](const Outcome &outcome) {
        if (outcome.kind == Outcome::Kind::Unreachable)
            deviceUnreachable(outcome.why);
        else
            deviceRefused(outcome.why);
    };
    call(transport, "Stop", PlayerZero, [=, this](const Outcome &) {
        if (play != m_play)
            return;
        call(transport, "SetAVTransportURI", uri, [=, this](const Outcome &set) {
            if (play != m_play)
                return;
            // A failed SetAVTransportURI or Play ends this play as unreachable or refused, and no
            // further action of the chain is sent.
            if (set.kind != Outcome::Kind::Done) {
                unlessAnswered(set);
                return;
            }
            call(transport, "Play", playerZeroWith({{"Speed", QStringLiteral("1")}}), [=, this](const Outcome &started) {
                if (play != m_play)
                    return;
                if (started.kind != Outcome::Kind::Done) {
                    unlessAnswered(started);
                    return;
                }
                // Only now does the play count as loaded, so takeChange() and the poll callbacks
                // start acting.
                m_loaded = true;
                follow();
            });
        });
    });
}

void RendererTarget::follow()
{
    // AVTransport is always subscribed; RenderingControl is added only when the device describes
    // one.
    QList<UpnpService> services{device().description.avTransport};
    if (device().description.renderingControl)
        services.append(*device().description.renderingControl);
    m_events->subscribe(services);
    // Polling starts at one second; the later subscribed() answer moves it to 5 s if any
    // subscription was taken.
    m_poll.start(PollMs);
    poll();
    readVolume();
}

void RendererTarget::poll()
{
    // At most one GetTransportInfo is outstanding: a tick while one waits is skipped, so slow
    // answers cannot pile up in the queue.
    if (m_pollWaiting)
        return;
    m_pollWaiting = true;
    const quint64 play = m_play;
    call(device().description.avTransport, "GetTransportInfo", PlayerZero, [=, this](const Outcome &outcome) {
        // Cleared even for a stale answer, so polling for the next play is not blocked.
        m_pollWaiting = false;
        if (play != m_play || !m_loaded)
            return;
        if (outcome.kind == Outcome::Kind::Unreachable) {
            // Three unanswered polls in a row mark the device gone; any answer, even a refusal,
            // resets the count.
            if (++m_missedPolls >= MaxMissedPolls)
                deviceUnreachable(tr("the device does not answer"));
            return;
        }
        m_missedPolls = 0;
        if (outcome.kind == Outcome::Kind::Done)
            takeTransport(outcome.answer.values.value(QStringLiteral("CurrentTransportState")),
                          outcome.answer.values.value(QStringLiteral("CurrentTransportStatus")));
    });
}

void RendererTarget::takeChange(const RendererChange &change)
{
    if (!m_loaded)
        return;
    // Each field is applied only when the event carried it.
    if (change.volume)
        noteVolume(*change.volume);
    if (change.muted)
        noteMuted(*change.muted);
    // An event may carry the state without the status, or the reverse; the missing one is passed
    // empty, which matches no case in takeTransport().
    if (change.transportState || change.transportStatus)
        takeTransport(change.transportState.value_or(QString()), change.transportStatus.value_or(QString()));
}

void RendererTarget::takeTransport(const QString &state, const QString &status)
{
    // An error is judged by whether PLAYING was seen: after it, the device stopped; before it, it
    // refused the station.
    if (status == QLatin1String("ERROR_OCCURRED")) {
        if (m_sawPlaying)
            deviceStopped(tr("the device could not go on playing the station"));
        else
            deviceRefused(tr("the device could not play the station"));
        return;
    }
    if (state == QLatin1String("PLAYING")) {
        m_sawPlaying = true;
        devicePlays();
    } else if (state == QLatin1String("STOPPED") || state == QLatin1String("NO_MEDIA_PRESENT")) {
        if (m_sawPlaying)
            deviceStopped(tr("the device stopped playing"));
        else if (++m_stoppedBeforeStart >= MaxStoppedBeforeStart)
            deviceRefused(tr("the device did not play the station"));
    }
}

void RendererTarget::readVolume()
{
    const std::optional<UpnpService> &control = device().description.renderingControl;
    // Without a RenderingControl nothing is read and no volume is noted.
    if (!control)
        return;
    const Soap::Arguments master = playerZeroWith({{"Channel", QStringLiteral("Master")}});
    // GetVolume and GetMute are queued one after the other; a failed or non-numeric answer leaves
    // the noted volume as it was.
    call(*control, "GetVolume", master, [this](const Outcome &outcome) {
        bool ok = false;
        const int volume = outcome.answer.values.value(QStringLiteral("CurrentVolume")).toInt(&ok);
        if (outcome.kind == Outcome::Kind::Done && ok)
            noteVolume(qBound(0, volume, 100));
    });
    call(*control, "GetMute", master, [this](const Outcome &outcome) {
        if (outcome.kind == Outcome::Kind::Done)
            noteMuted(outcome.answer.values.value(QStringLiteral("CurrentMute")) == QLatin1String("1"));
    });
}

void RendererTarget::changeSetting(const QByteArray &action, const Soap::Arguments &arguments, std::function<void()> done)
{
    const std::optional<UpnpService> &control = device().description.renderingControl;
    // With no RenderingControl the change is refused at once, without a request.
    if (!control) {
        emit settingRefused(aboutDevice(tr("the device offers no volume control")));
        return;
    }
    // done() runs only on Done, so the noted volume or mute follows what the device accepted, not
    // what was asked.
    call(*control, action, playerZeroWith(arguments), [this, done = std::move(done)](const Outcome &outcome) {
        if (outcome.kind == Outcome::Kind::Done)
            done();
        else
            emit settingRefused(aboutDevice(outcome.why));
    });
}

void RendererTarget::setVolume(int percent)
{
    // The level is clamped before it is sent: 150 is sent, and then noted, as 100.
    const int volume = qBound(0, percent, 100);
    changeSetting("SetVolume", {{"Channel", QStringLiteral("Master")}, {"DesiredVolume", QString::number(volume)}},
                  [this, volume] { noteVolume(volume); });
}

void RendererTarget::setMuted(bool muted)
{
    changeSetting("SetMute", {{"Channel", QStringLiteral("Master")}, {"DesiredMute", muted ? QStringLiteral("1") : QStringLiteral("0")}},
                  [this, muted] { noteMuted(muted); });
}

void RendererTarget::halt()
{
    // Bumping m_play first makes every answer still queued for the halted play return at its
    // check.
    ++m_play;
    m_poll.stop();
    m_events->unsubscribe();
    // Stop is sent only if Play had succeeded; a load() still in its Stop, SetAVTransportURI and
    // Play chain is cut by the m_play bump instead.
    if (m_loaded)
        call(device().description.avTransport, "Stop", PlayerZero, [](const Outcome &) {});
    m_loaded = false;
}
