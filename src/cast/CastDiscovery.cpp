/*
 * Keeps one list of devices keyed by id, fed by SSDP for media renderers and by mDNS for Cast
 * devices, and reports changes through deviceFound, deviceChanged and deviceLost. Each entry has a
 * deadline: heard devices get one from the announcement or from Pace, while devices added by hand
 * never expire. A one-second timer drops expired entries. A renderer is listed only after its
 * description is fetched and read, and a location that failed is not fetched again for
 * RetryFailedMs. addByAddress takes a description link, or an IPv4 address for which it asks mDNS
 * and then tries a TLS probe.
 */
#include "CastDiscovery.h"

#include "DeviceRequest.h"
#include "LocalNetwork.h"
#include "MdnsSearch.h"
#include "SsdpSearch.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QSslSocket>

namespace {

// The port used for a Cast address given without one.
constexpr quint16 CastPort = 8009;

} // namespace

CastDiscovery::CastDiscovery(QObject *parent, Pace pace)
    : QObject(parent)
    , m_pace(pace)
    , m_ssdp(new SsdpSearch(pace.searchIntervalMs, this))
    , m_mdns(new MdnsSearch(pace.castQueryIntervalMs, this))
    , m_network(NewDeviceNetwork(this))
{
    connect(m_ssdp, &SsdpSearch::heard, this, &CastDiscovery::heardRenderer);
    connect(m_mdns, &MdnsSearch::heard, this, &CastDiscovery::heardCastDevice);
    // Expiry is checked once a second, so an entry can outlive its deadline by up to a second.
    m_expiry.setInterval(1000);
    connect(&m_expiry, &QTimer::timeout, this, &CastDiscovery::dropExpired);
}

CastDiscovery::~CastDiscovery() = default;

void CastDiscovery::start()
{
    if (m_searching)
        return;
    m_searching = true;
    // What was listed before counts as fresh: it has the whole of its time again to show up.
    for (Known &known : m_known) {
        if (!known.device.addedByHand)
            known.expires = QDeadlineTimer(m_pace.castSilenceMs);
    }
    m_ssdp->start();
    m_mdns->start();
    m_expiry.start();
}

void CastDiscovery::stop()
{
    // The list is kept as it is; stopping does not clear it.
    m_searching = false;
    m_ssdp->stop();
    m_mdns->stop();
    m_expiry.stop();
}

QList<CastDevice> CastDiscovery::devices() const
{
    QList<CastDevice> devices;
    for (const Known &known : m_known)
        devices.append(known.device);
    return devices;
}

void CastDiscovery::heardRenderer(const Ssdp::Message &message, const QHostAddress &sender,
                                  const QHostAddress &localAddress)
{
    // An entry is found only when the message's deviceId equals the id it was listed under.
    const auto known = m_known.find(message.deviceId());
    if (message.kind == Ssdp::Message::Kind::ByeBye) {
        // Only the device itself may say it leaves.
        if (known != m_known.end() && LocalNetwork::sameAddress(known->device.address, sender))
            forget(known.key());
        return;
    }
    const QUrl location = QUrl::fromEncoded(message.location);
    // The widening to qint64 comes before the multiplication: a max-age of 1800 s gives a deadline
    // of 1,800,000 ms.
    const QDeadlineTimer expires(qint64(message.maxAgeSeconds) * 1000);
    // The same device at the same location only has its deadline renewed, with no new fetch; a new
    // location leads to a fresh fetch.
    if (known != m_known.end() && known->device.location == location) {
        if (!known->device.addedByHand)
            known->expires = expires;
        return;
    }
    // An empty by-hand text marks a fetch caused by the network.
    fetchDescription(location, localAddress, expires, {});
}

void CastDiscovery::fetchDescription(const QUrl &location, const QHostAddress &localAddress, QDeadlineTimer expires,
                                     const QString &byHandText)
{
    const bool byHand = !byHandText.isEmpty();
    // Only one fetch runs per location at a time. Fetches caused by the network are capped at
    // MaxFetchesAtOnce; by-hand fetches are not.
    if (m_fetching.contains(location) || (!byHand && m_fetching.size() >= MaxFetchesAtOnce))
        return;
    // A location that failed recently is not fetched again from announcements until its retry
    // deadline passes; a by-hand request fetches it anyway.
    if (const auto failed = m_failed.constFind(location); !byHand && failed != m_failed.cend() && !failed->hasExpired())
        return;
    m_fetching.insert(location);
    DeviceRequest request;
    request.url = location;
    request.maxBytes = MaxDescriptionBytes;
    request.deadlineMs = DescriptionDeadlineMs;
    // The handler captures location, localAddress, expires and the text by value, so it does not
    // depend on the caller's arguments.
    SendDeviceRequest(*m_network, request, this, [=, this](const DeviceReply &reply) {
        m_fetching.remove(location);
        const std::optional<DeviceDescription> description =
            reply.status == 200 ? ReadDeviceDescription(reply.body, location) : std::nullopt;
        if (!description) {
            // Failures that have expired are pruned whenever a new failure is added.
            m_failed.removeIf([](const auto &failed) { return failed.value().hasExpired(); });
            m_failed.insert(location, QDeadlineTimer(RetryFailedMs));
            if (byHand) {
                // The reason prefers the request's own failure, then a status other than 200 (for
                // example "HTTP 404"), then a description that could not be read.
                const QString why = !reply.failure.isEmpty() ? reply.failure
                    : reply.status != 200 ? tr("the device answered HTTP %1").arg(reply.status)
                                          : tr("no media renderer is described there");
                emit addFailed(byHandText, why);
            }
            return;
        }
        m_failed.remove(location);
        CastDevice device;
        device.kind = CastDevice::Kind::Renderer;
        // Without a UDN the location itself becomes the id.
        device.id = description->udn.isEmpty() ? location.toEncoded() : description->udn;
        device.name = description->friendlyName.isEmpty() ? location.host() : description->friendlyName;
        device.address = QHostAddress(location.host());
        // A link with no port means 80.
        device.port = quint16(location.port(80));
        device.localAddress = localAddress;
        device.addedByHand = byHand;
        device.location = location;
        device.description = *description;
        list(device, byHand ? QDeadlineTimer(QDeadlineTimer::Forever) : expires);
    });
}

void CastDiscovery::heardCastDevice(const Mdns::CastAnnouncement &announcement, const QHostAddress &sender,
                                    const QHostAddress &localAddress)
{
    // An announcement without a port gives nothing to connect to, so it is ignored.
    if (announcement.port == 0)
        return;
    CastDevice device;
    device.kind = CastDevice::Kind::Chromecast;
    // Falls back to the instance name when the announcement carries no id.
    device.id = announcement.id.isEmpty() ? announcement.instance : announcement.id;
    device.address = announcement.ipv4 != 0 ? QHostAddress(announcement.ipv4) : sender;
    device.name = announcement.name.isEmpty() ? device.address.toString() : announcement.name;
    device.port = announcement.port;
    device.localAddress = localAddress;
    // An answer from an address awaited by hand marks the device as added by hand and ends the
    // wait, even while the search is stopped. Other answers are listed only while searching.
    const auto awaited = m_awaitedByHand.constFind(sender);
    device.addedByHand = awaited != m_awaitedByHand.cend();
    if (device.addedByHand)
        m_awaitedByHand.remove(sender);
    else if (!m_searching)
        return;
    list(device, device.addedByHand ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(m_pace.castSilenceMs));
}

void CastDiscovery::list(const CastDevice &device, QDeadlineTimer expires)
{
    const auto known = m_known.find(device.id);
    if (known == m_known.end()) {
        m_known.insert(device.id, {device, expires});
        emit deviceFound(device);
        return;
    }
    // A device added by hand stays so when it is found on the network too.
    CastDevice changed = device;
    changed.addedByHand = device.addedByHand || known->device.addedByHand;
    // Any refresh of a by-hand device keeps the deadline at Forever; other devices take the new
    // deadline.
    known->expires = changed.addedByHand ? QDeadlineTimer(QDeadlineTimer::Forever) : expires;
    // Only the fields compared by operator== decide whether the stored entry is replaced and
    // deviceChanged is emitted.
    if (known->device == changed)
        return;
    known->device = changed;
    emit deviceChanged(changed);
}

// By value: the id may be the key that the removal destroys.
void CastDiscovery::forget(QByteArray id)
{
    if (m_known.remove(id))
        emit deviceLost(id);
}

void CastDiscovery::dropExpired()
{
    QList<QByteArray> expired;
    // Ids are gathered first and removed afterwards, because forget changes m_known while the loop
    // walks it.
    for (auto known = m_known.cbegin(); known != m_known.cend(); ++known) {
        if (known->expires.hasExpired())
            expired.append(known.key());
    }
    for (const QByteArray &id : expired)
        forget(id);
}

void CastDiscovery::addByAddress(const QString &address)
{
    const QString text = address.trimmed();
    const QUrl link(text);
    // An http link is taken as a renderer's description location; anything else is read as
    // host[:port] of a Cast device.
    if (link.scheme() == QLatin1String("http")) {
        const QHostAddress host(link.host());
        if (host.protocol() != QAbstractSocket::IPv4Protocol) {
            emit addFailed(text, tr("the description link must name the device by its IPv4 address"));
            return;
        }
        fetchDescription(link, LocalNetwork::addressTowards(host), QDeadlineTimer(QDeadlineTimer::Forever), text);
        return;
    }
    const QUrl castAddress(QStringLiteral("cast://") + text);
    const QHostAddress host(castAddress.host());
    if (!castAddress.isValid() || host.protocol() != QAbstractSocket::IPv4Protocol || !castAddress.path().isEmpty()) {
        emit addFailed(text, tr("give a renderer's description link, or a Cast device's IPv4 address"));
        return;
    }
    addCastDeviceByHand(host, quint16(castAddress.port(CastPort)), text);
}

// The device is asked directly for its name; a device that does not answer that, but takes a
// TLS connection on its Cast port, is listed under its address.
void CastDiscovery::addCastDeviceByHand(const QHostAddress &address, quint16 port, const QString &text)
{
    // The port is kept for the probe; a device that answers over mDNS is listed with the port from
    // its announcement.
    m_awaitedByHand.insert(address, port);
    m_mdns->queryDevice(address);
    // Half the deadline is left for the mDNS answer; if none came, the probe gets the other half.
    QTimer::singleShot(ByHandDeadlineMs / 2, this, [=, this] {
        if (m_awaitedByHand.contains(address))
            probeCastPort(address, port, text);
    });
}

void CastDiscovery::probeCastPort(const QHostAddress &address, quint16 port, const QString &text)
{
    auto *probe = new QSslSocket(this);
    probe->setPeerVerifyMode(QSslSocket::VerifyNone);
    auto answered = [=, this](bool encrypted) {
        // Success, error and the timeout all arrive here. The check on m_awaitedByHand makes every
        // call after the first, and any call after an mDNS answer, do nothing.
        probe->disconnect(this);
        probe->deleteLater();
        if (!m_awaitedByHand.contains(address))
            return;
        m_awaitedByHand.remove(address);
        if (!encrypted) {
            emit addFailed(text, tr("no Cast device answered at %1").arg(text));
            return;
        }
        CastDevice device;
        device.kind = CastDevice::Kind::Chromecast;
        device.id = "cast:" + address.toString().toLatin1() + ':' + QByteArray::number(port);
        device.name = text;
        device.address = address;
        device.port = port;
        device.localAddress = LocalNetwork::addressTowards(address);
        device.addedByHand = true;
        list(device, QDeadlineTimer(QDeadlineTimer::Forever));
    };
    connect(probe, &QSslSocket::encrypted, this, [answered] { answered(true); });
    connect(probe, &QSslSocket::errorOccurred, this, [answered] { answered(false); });
    // The timer has the probe as its context, so it does not fire once the probe is deleted.
    QTimer::singleShot(ByHandDeadlineMs / 2, probe, [answered] { answered(false); });
    probe->connectToHostEncrypted(address.toString(), port);
}
