#include "CastPlayback.h"

#include "DisplayText.h"
#include "StreamTypeProbe.h"

#include <QUrl>

#include <algorithm>

namespace {

// A station with a channel in the TV guides is a TV channel: the device is told it is video.
CastMedia MediaOf(const Station &station)
{
    CastMedia media;
    media.link = station.link;
    media.title = DisplayText(station.name);
    media.logoLink = station.logo;
    media.request = station.request;
    media.isVideo = !station.guideId.isEmpty();
    return media;
}

// Only a link a device could be given as it is is worth asking about: any other goes through
// the relay whatever its type.
bool MayGoDirect(const CastMedia &media)
{
    return media.request.isEmpty() && QUrl::fromEncoded(media.link, QUrl::StrictMode).scheme() == QLatin1String("http");
}

} // namespace

CastPlayback::CastPlayback(QObject *parent, CastDiscovery::Pace pace, int searchLingerMs)
    : QObject(parent)
    , m_pace(pace)
    , m_probe(new StreamTypeProbe(this))
{
    qRegisterMetaType<CastDevice>();
    m_searchLinger.setSingleShot(true);
    m_searchLinger.setInterval(searchLingerMs);
    connect(&m_searchLinger, &QTimer::timeout, this, &CastPlayback::stopSearchWhenIdle);
    connect(m_probe, &StreamTypeProbe::answered, this, [this](const QByteArray &contentType) { hand(m_asked, contentType); });
}

CastPlayback::~CastPlayback() = default;

void CastPlayback::makeDiscovery()
{
    if (m_discovery)
        return;
    m_discovery = new CastDiscovery(this, m_pace);
    connect(m_discovery, &CastDiscovery::deviceFound, this, &CastPlayback::devicesChanged);
    connect(m_discovery, &CastDiscovery::deviceChanged, this, &CastPlayback::devicesChanged);
    connect(m_discovery, &CastDiscovery::deviceLost, this, &CastPlayback::deviceLost);
    connect(m_discovery, &CastDiscovery::addFailed, this, [this](const QString &address, const QString &why) {
        emit statusChanged(tr("The device \"%1\" cannot be added: %2").arg(address, why));
    });
}

void CastPlayback::searchDevices()
{
    makeDiscovery();
    m_discovery->start();
    m_searchLinger.start();
}

void CastPlayback::stopSearchWhenIdle()
{
    if (m_discovery && !isChosen())
        m_discovery->stop();
}

QList<CastDevice> CastPlayback::devices() const
{
    QList<CastDevice> devices = m_discovery ? m_discovery->devices() : QList<CastDevice>();
    std::sort(devices.begin(), devices.end(), [](const CastDevice &a, const CastDevice &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return devices;
}

void CastPlayback::addByAddress(const QString &address)
{
    makeDiscovery();
    m_discovery->addByAddress(address.trimmed());
}

bool CastPlayback::choose(const QByteArray &id)
{
    if (id == chosenId())
        return true;
    const QList<CastDevice> listed = devices();
    const auto device = std::find_if(listed.begin(), listed.end(), [&id](const CastDevice &d) { return d.id == id; });
    if (device == listed.end())
        return false;
    dropTarget();
    m_target = CastTarget::create(*device);
    followTarget();
    emit choiceChanged();
    return true;
}

void CastPlayback::chooseThisComputer()
{
    if (!isChosen())
        return;
    letGo();
    emit activityChanged();
}

// With no device in use the search has its while more, then stops.
void CastPlayback::letGo()
{
    dropTarget();
    m_searchLinger.start();
    emit choiceChanged();
}

void CastPlayback::followTarget()
{
    CastTarget *target = m_target.get();
    connect(target, &CastTarget::stateChanged, this, &CastPlayback::targetChanged);
    connect(target, &CastTarget::volumeChanged, this, &CastPlayback::volumeChanged);
    connect(target, &CastTarget::mutedChanged, this, &CastPlayback::mutedChanged);
    connect(target, &CastTarget::settingRefused, this, &CastPlayback::statusChanged);
    connect(target, &CastTarget::streamTitleReceived, this,
            [this](const QByteArray &title) { m_streamTitle = DisplayText(title); });
}

// The target may be the one telling, and its last word to the device (Stop) is still on its
// way: it goes once that has had its time.
void CastPlayback::dropTarget()
{
    m_probe->cancel();
    m_streamTitle.clear();
    if (!m_target)
        return;
    m_target->disconnect(this);
    m_target->stop();
    CastTarget *leaving = m_target.release();
    leaving->setParent(this);
    QTimer::singleShot(LeavingTargetMs, leaving, &QObject::deleteLater);
}

void CastPlayback::play(const Station &station)
{
    if (!m_target)
        return;
    m_streamTitle.clear();
    const CastMedia media = MediaOf(station);
    if (!MayGoDirect(media)) {
        hand(media, {});
        return;
    }
    // Said at once: asking the station takes a moment.
    emit statusChanged(tr("Connecting to %1...").arg(m_target->device().name));
    m_asked = media;
    m_probe->ask(media.link);
}

void CastPlayback::hand(CastMedia media, const QByteArray &contentType)
{
    if (!m_target)
        return;
    media.contentType = contentType;
    m_target->play(media);
}

void CastPlayback::stop()
{
    m_probe->cancel();
    if (m_target)
        m_target->stop();
}

bool CastPlayback::isActive() const
{
    const CastTarget::State now = state();
    return m_probe->isAsking() || now == CastTarget::State::Connecting || now == CastTarget::State::Playing;
}

void CastPlayback::setVolume(int percent)
{
    if (m_target)
        m_target->setVolume(qBound(0, percent, 100));
}

void CastPlayback::setMuted(bool muted)
{
    if (m_target)
        m_target->setMuted(muted);
}

void CastPlayback::targetChanged(CastTarget::State state, const QString &message)
{
    const QString name = m_target->device().name;
    switch (state) {
    case CastTarget::State::Connecting:
        emit statusChanged(tr("Connecting to %1...").arg(name));
        break;
    case CastTarget::State::Playing:
        emit statusChanged(tr("Playing on %1").arg(name));
        break;
    case CastTarget::State::Idle:
        break;
    case CastTarget::State::Stopped:
    case CastTarget::State::Failed:
        // Stopped when asked, it has nothing to say.
        if (!message.isEmpty()) {
            emit statusChanged(message);
            emit ended();
        }
        break;
    case CastTarget::State::Gone:
        // A device that left is no choice any more: this computer is, without playing.
        emit statusChanged(message);
        letGo();
        emit ended();
        break;
    }
    emit activityChanged();
}

void CastPlayback::deviceLost(const QByteArray &id)
{
    if (id == chosenId())
        m_target->deviceLost();
    emit devicesChanged();
}
