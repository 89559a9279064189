#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class MediaPlayerControls;

// How long a minute and the fade of the sleep timer are: tests make them short.
struct SleepTimerTiming {
    std::chrono::milliseconds minute{60000};
    std::chrono::milliseconds fade{10000};
};

// Stops the player after a chosen number of minutes, as its Stop button does: the sound fades
// to silence over the last seconds first, and once stopped the volume is put back where it
// was, for the next play. Nothing of it is kept between runs.
class SleepTimer : public QObject
{
    Q_OBJECT

public:
    using Timing = SleepTimerTiming;
    static constexpr int FadeSteps = 20;

    explicit SleepTimer(MediaPlayerControls &player, Timing timing = {}, QObject *parent = nullptr);

    // Starts again from now; 0 minutes cancels.
    void start(int minutes);
    // Puts back the volume when the fade has begun.
    void cancel();
    bool isRunning() const { return m_end.has_value(); }
    // The whole minutes that remain, counting a begun one; 0 when not running.
    int minutesLeft() const;

signals:
    // Started, a minute gone, or over (stopped or cancelled).
    void changed();

private:
    void fadeStep();
    void finish();

    MediaPlayerControls &m_player;
    Timing m_timing;
    std::optional<QDeadlineTimer> m_end;
    QTimer m_minuteTick;
    QTimer m_fadeStart;
    QTimer m_fadeTick;
    int m_fadeStepsDone = 0;
    int m_volumeBefore = 0;
};
