#pragma once

#include "EngineState.h"

#include <QString>

// The one-line status of an engine, built from what its player reports: "Connecting...",
// "Buffering NN%", "Playing" (with " - " and the stream title when there is one), "Paused", "Stopped",
// "Reconnecting in N s..." while a live stream that dropped waits to be fetched again, or
// the line that says why the media failed.
class PlaybackStatus
{
public:
    void connecting();
    void buffering(int percent);
    void playing();
    void stopped();
    // Stopped, with the line that says why in place of "Stopped".
    void ended(const QString &why);
    void reconnecting(int seconds);
    void failed(const QString &reason);
    // The title only shows while playing; an empty title shows plain "Playing".
    void setStreamTitle(const QString &title);
    // Why the media plays without sound, in place of the title; empty when it has sound.
    // The next connection starts with sound again.
    void setSoundMissing(const QString &reason);
    // The listener paused what plays: "Paused" in place of playing or buffering, the state
    // and the title unchanged.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }

    QString text() const;
    // At work on a play: connecting, buffering or playing; not once stopped or failed.
    bool isActive() const { return m_state != State::Stopped && m_state != State::Failed; }
    EngineState state() const { return m_state; }
    // The stream's title while it plays, as the text shows it; otherwise empty.
    QString streamTitle() const
    {
        return m_state == State::Playing && m_soundMissing.isEmpty() ? m_title : QString();
    }

private:
    using State = EngineState;

    State m_state = State::Stopped;
    int m_bufferPercent = 0;
    int m_reconnectSeconds = 0;
    bool m_paused = false;
    QString m_title;
    QString m_soundMissing;
    QString m_failure;  // or why it ended, when stopped
};
