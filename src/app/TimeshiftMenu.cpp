/*
 * Builds the pause-and-rewind menu over a PlaybackSession. Each of the four items forwards to one
 * session call. follow() reads the session's TimeshiftState to set the pause item's text and which
 * items are enabled. It runs at construction, on the session's timeshift change, play start and
 * stop, and again just before the menu shows.
 */
#include "TimeshiftMenu.h"

#include "PlaybackSession.h"

TimeshiftMenu::TimeshiftMenu(PlaybackSession &session, QWidget *parent)
    : QMenu(tr("Pause and rewind"), parent)
    , m_session(session)
{
    menuAction()->setObjectName(QStringLiteral("Timeshift1"));
    // The keys are the player's own (PlayerKeys); the menu only shows them.
    m_pause = addItem(tr("Pause"), "Pause1", Qt::Key_P, &TimeshiftMenu::togglePause);
    // back() passes -StepMs, so one press asks the session to move 10000 ms back; forward() passes
    // +StepMs.
    m_back = addItem(tr("Back 10 s"), "Back1", Qt::Key_J, &TimeshiftMenu::back);
    m_forward = addItem(tr("Forward 10 s"), "Forward1", Qt::Key_L, &TimeshiftMenu::forward);
    m_live = addItem(tr("Back to live"), "BackToLive1", Qt::SHIFT | Qt::Key_L, &TimeshiftMenu::toLive);
    // All four actions exist by now; follow() dereferences each of them, so these connections and
    // the call below must come after the items are added.
    connect(&m_session, &PlaybackSession::timeshiftChanged, this, &TimeshiftMenu::follow);
    connect(&m_session, &PlaybackSession::playStarted, this, &TimeshiftMenu::follow);
    connect(&m_session, &PlaybackSession::stopped, this, &TimeshiftMenu::follow);
    connect(this, &QMenu::aboutToShow, this, &TimeshiftMenu::follow);
    // No signal has fired yet, so the items are set from the session's current state here.
    follow();
}

QAction *TimeshiftMenu::addItem(const QString &text, const char *name, const QKeySequence &key,
                                void (TimeshiftMenu::*action)())
{
    QAction *item = addAction(text, this, action);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(key);
    item->setShortcutVisibleInContextMenu(true);
    return item;
}

void TimeshiftMenu::follow()
{
    const TimeshiftState state = m_session.timeshift();
    m_pause->setText(state.paused ? tr("Resume") : tr("Pause"));
    m_pause->setEnabled(state.canPause);
    m_back->setEnabled(state.canSeek);
    // On a live stream already at live there is nothing ahead. With canSeek, live and atLive all
    // true, forward is disabled; a replay (live false) stays enabled.
    m_forward->setEnabled(state.canSeek && !(state.live && state.atLive));
    // Enabled when a live stream is behind, or paused at the live point, or whenever the session
    // reports a replay. For example, live and atLive but paused is enabled, while live, atLive and
    // playing is disabled.
    m_live->setEnabled((state.live && (!state.atLive || state.paused)) || m_session.replayOf());
}

void TimeshiftMenu::togglePause()
{
    m_session.togglePause();
}

void TimeshiftMenu::back()
{
    m_session.moveBy(-StepMs);
}

void TimeshiftMenu::forward()
{
    m_session.moveBy(StepMs);
}

void TimeshiftMenu::toLive()
{
    m_session.backToLive();
}
