/*
 * A MediaPlayerControls whose getters return the public fields a test sets and whose commands only
 * append a word to actions. A test sets the state, drives the code under test, and then compares
 * actions with the list it expects.
 */
#pragma once

#include "MediaPlayerControls.h"

#include <QStringList>

#include <algorithm>

// Stands in for the player window behind the desktop's media controls: it keeps the state a
// test gives it and records the actions asked of it.
class RecordingPlayerControls : public MediaPlayerControls
{
public:
    PlayerActivity doing = PlayerActivity::Stopped;
    NowPlaying now;
    int volume = 100;
    MediaPosition at;
    QStringList actions;

    PlayerActivity activity() const override { return doing; }
    NowPlaying nowPlaying() const override { return now; }
    int volumePercent() const override { return volume; }
    // Stored clamped, as a player would keep it: 170 is kept as 100 and -5 as 0. A test reads the
    // result back from volume.
    void setVolumePercent(int percent) override { volume = std::clamp(percent, 0, 100); }

    void playStation() override { actions.append(QStringLiteral("play")); }
    void stopStation() override { actions.append(QStringLiteral("stop")); }
    MediaPosition position() const override { return at; }
    void pausePlaying() override { actions.append(QStringLiteral("pause")); }
    void resumePlaying() override { actions.append(QStringLiteral("resume")); }
    // Milliseconds are recorded as given, so seekBy(5000) appends "seek by 5000". seekTo records
    // the same way under "seek to".
    void seekBy(qint64 ms) override { actions.append(QStringLiteral("seek by %1").arg(ms)); }
    void seekTo(qint64 positionMs) override { actions.append(QStringLiteral("seek to %1").arg(positionMs)); }
    void nextStation() override { actions.append(QStringLiteral("next")); }
    void previousStation() override { actions.append(QStringLiteral("previous")); }
    void bringUpWindows() override { actions.append(QStringLiteral("bring up")); }
    void openUri(const QString &uri) override { actions.append(QStringLiteral("open ") + uri); }
    // Only recorded; nothing here ends the program.
    void exitProgram() override { actions.append(QStringLiteral("exit")); }
};
