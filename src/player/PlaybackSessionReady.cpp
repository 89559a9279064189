// The station kept ready for an instant switch: the one the listener's next move would play.
#include "PlaybackSession.h"

#include "LinkWay.h"
#include "MediaEngine.h"
#include "StationSelection.h"

#include <QNetworkInformation>

void PlaybackSession::setKeepNextReady(bool ready)
{
    m_keepNextReady = ready;
    if (ready && !m_watchesMeteredNetwork) {
        m_watchesMeteredNetwork = true;
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Metered)) {
            connect(QNetworkInformation::instance(), &QNetworkInformation::isMeteredChanged, this,
                    &PlaybackSession::refreshReady);
        }
    }
    noteAction();
    refreshReady();
}

// Every action of the listener counts; a minute without one lets the ready station go.
void PlaybackSession::noteAction()
{
    if (m_keepNextReady)
        m_readyIdle.start();
}

void PlaybackSession::pointAt(const QByteArray &link)
{
    if (!m_keepNextReady || link == m_pointed)
        return;
    m_pointed = link;
    m_pointerRest.start();
}

void PlaybackSession::dropReadyStation()
{
    if (m_readyLink.isEmpty())
        return;
    m_readyLink.clear();
    m_mediaPlayerEngine->dropReady();
}

// The station that Play would play next, after a move made or one to come: the entry the
// pointer rests on, the current one
// when the listener has moved away from what plays, else the neighbour of the selection in
// the direction of the last move, or random mode's next pick, passing over entries of the
// playing station's own link.
QByteArray PlaybackSession::readyCandidate() const
{
    if (!m_pointedReady.isEmpty())
        return m_pointedReady;
    if (m_current.link != m_playing.link)
        return m_current.link;
    const int list = activeList();
    if (list < 0)
        return {};
    const int count = m_lists.count(Category(list));
    if (m_lists.isRandomMode()) {
        quint32 seed = m_randomSeed;
        for (int draw = 0; draw < count; ++draw) {
            seed = seed * 134775813u + 1u;
            const int row = int((quint64(quint32(count - 1)) * seed) >> 32);
            if (m_lists.linkAt(Category(list), row) != m_playing.link)
                return m_lists.linkAt(Category(list), row);
        }
        return {};
    }
    const int selected = m_lists.selectedRow(Category(list));
    for (int step = 1; step < count; ++step) {
        const int row = ((selected + m_lastStep * step) % count + count) % count;
        const QByteArray link = m_lists.linkAt(Category(list), row);
        if (link != m_playing.link)
            return link;
    }
    return {};
}

// Only while a live stream plays on the player's own connection, and never on a metered
// network: a station kept ready costs a second stream's bandwidth.
void PlaybackSession::refreshReady()
{
    const QNetworkInformation *network = m_watchesMeteredNetwork ? QNetworkInformation::instance() : nullptr;
    const bool wanted = m_keepNextReady && m_readyIdle.isActive() && !m_useRealPlayer && m_playingOwnConnection
        && m_mediaPlayerEngine->isPlaying() && !(network && network->isMetered());
    const QByteArray link = wanted ? readyCandidate() : QByteArray();
    if (link.isEmpty() || link == m_playing.link || WayOfLink(link, LinkOrigin::List) != LinkWay::OwnConnection) {
        dropReadyStation();
        return;
    }
    if (link == m_readyLink)
        return;
    m_readyLink = link;
    const StreamRequest request = knownStation(link).request;
    m_mediaPlayerEngine->keepReady(link, request.referrer, request.userAgent);
}
