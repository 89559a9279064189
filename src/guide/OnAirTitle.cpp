#include "OnAirTitle.h"

#include "GuideClock.h"
#include "GuideShelf.h"

OnAirTitle::OnAirTitle(const GuideShelf &shelf, GuideClock &clock, QObject *parent)
    : QObject(parent)
    , m_shelf(shelf)
    , m_clock(clock)
{
    connect(&shelf, &GuideShelf::bookChanged, this, &OnAirTitle::lookAgain);
    connect(&shelf, &GuideShelf::keysChanged, this, &OnAirTitle::lookAgain);
}

OnAirTitle::~OnAirTitle()
{
    m_clock.cancelWake();
}

void OnAirTitle::follow(const QByteArray &name, const QByteArray &link)
{
    m_name = name;
    m_link = link;
    m_following = true;
    lookAgain();
}

void OnAirTitle::stopFollowing()
{
    m_following = false;
    lookAgain();
}

void OnAirTitle::lookAgain()
{
    m_clock.cancelWake();
    QString title;
    if (m_following) {
        const qint64 now = m_clock.nowUtc();
        const GuideKey key = m_shelf.keyOf(m_link, m_name);
        if (const GuideChannel *channel = m_shelf.channelOf(key)) {
            const NowNext programmes = ProgrammesAt(*channel, now, key.shiftHours);
            if (programmes.now)
                title = programmes.now->title;
            if (const std::optional<qint64> change = NextChangeAfter(*channel, now, key.shiftHours))
                m_clock.wakeAt(*change, [this] { lookAgain(); });
        }
    }
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}
