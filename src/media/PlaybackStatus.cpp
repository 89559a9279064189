/*
 * Holds the state an engine reports together with its side details (title, no-sound reason,
 * failure, pause), and text() folds them into the one line shown.
 */
#include "PlaybackStatus.h"

#include <QCoreApplication>

#include <algorithm>

void PlaybackStatus::connecting()
{
    m_state = State::Connecting;
    // A new connection assumes sound again, so a reason from the previous play does not carry
    // over.
    m_soundMissing.clear();
}

void PlaybackStatus::buffering(int percent)
{
    m_state = State::Buffering;
    // Out-of-range reports are pinned: 130 shows as "Buffering 100%", -5 as "Buffering 0%".
    m_bufferPercent = std::clamp(percent, 0, 100);
}

void PlaybackStatus::playing()
{
    m_state = State::Playing;
}

void PlaybackStatus::stopped()
{
    m_state = State::Stopped;
    // Clearing the failure makes text() show plain "Stopped"; ended() sets it instead so the
    // reason shows.
    m_failure.clear();
}

void PlaybackStatus::ended(const QString &why)
{
    m_state = State::Stopped;
    m_failure = why;
}

void PlaybackStatus::reconnecting(int seconds)
{
    m_state = State::Reconnecting;
    m_reconnectSeconds = seconds;
}

void PlaybackStatus::failed(const QString &reason)
{
    m_state = State::Failed;
    m_failure = reason;
}

void PlaybackStatus::setStreamTitle(const QString &title)
{
    m_title = title;
}

void PlaybackStatus::setSoundMissing(const QString &reason)
{
    m_soundMissing = reason;
}

QString PlaybackStatus::text() const
{
    // Pause overrides only Playing and Buffering; Connecting, Reconnecting, Failed and Stopped
    // show as usual even while m_paused is set.
    if (m_paused && (m_state == State::Playing || m_state == State::Buffering))
        return QCoreApplication::translate("PlaybackStatus", "Paused");
    switch (m_state) {
    case State::Connecting:
        return QCoreApplication::translate("PlaybackStatus", "Connecting...");
    case State::Buffering:
        return QCoreApplication::translate("PlaybackStatus", "Buffering %1%").arg(m_bufferPercent);
    case State::Playing:
        // The no-sound reason takes the place of the title rather than being added to it.
        if (!m_soundMissing.isEmpty())
            return QCoreApplication::translate("PlaybackStatus", "Playing without sound: ") + m_soundMissing;
        return m_title.isEmpty() ? QCoreApplication::translate("PlaybackStatus", "Playing") : QCoreApplication::translate("PlaybackStatus", "Playing - ") + m_title;
    case State::Reconnecting:
        return QCoreApplication::translate("PlaybackStatus", "Reconnecting in %1 s...").arg(m_reconnectSeconds);
    case State::Failed:
        return m_failure;
    case State::Stopped:
        break;
    }
    // Reached only from Stopped.
    return m_failure.isEmpty() ? QCoreApplication::translate("PlaybackStatus", "Stopped") : m_failure;
}
