/*
 * Follows one guide key and keeps its on-air title current. Each look cancels the clock's pending
 * wake, reads now and next from the shelf, and asks to be woken at the next change; a new book on
 * the shelf also triggers a look.
 */
#include "OnAirTitle.h"

#include "GuideClock.h"
#include "GuideShelf.h"

OnAirTitle::OnAirTitle(const GuideShelf &shelf, GuideClock &clock, QObject *parent)
    : QObject(parent)
    , m_shelf(shelf)
    , m_clock(clock)
{
    connect(&shelf, &GuideShelf::bookChanged, this, &OnAirTitle::lookAgain);
}

OnAirTitle::~OnAirTitle()
{
    // The pending wake holds a callback into this object, so it is cancelled here.
    m_clock.cancelWake();
}

void OnAirTitle::follow(const GuideKey &key)
{
    m_key = key;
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
        if (const GuideChannel *channel = m_shelf.channelOf(m_key)) {
            const NowNext programmes = ProgrammesAt(*channel, now, m_key.shiftHours);
            if (programmes.now)
                title = programmes.now->title;
            if (const std::optional<qint64> change = NextChangeAfter(*channel, now, m_key.shiftHours))
                m_clock.wakeAt(*change, [this] { lookAgain(); });
        }
    }
    // The signal fires only on a change; not following, or having no channel, gives the empty
    // title.
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}
