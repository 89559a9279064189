#pragma once

#include "SleepTimer.h"

#include <QString>

#include <functional>
#include <memory>

class Dialogs;
class LiveStreamSource;
class MediaEngine;
class PlayerSettings;
class QObject;
class QUrl;

// What the player is built from: where its files live, how it shows message boxes,
// how it makes its two media engines and opens web pages. main() gives the real ones;
// tests give fakes.
struct PlayerSetup {
    QString dataDirectory;
    Dialogs *dialogs = nullptr;
    std::function<std::unique_ptr<MediaEngine>(QObject *parent)> createEngine;
    // Hands a web address to the system's browser.
    std::function<void(const QUrl &)> openInBrowser;
    // The live streams of an engine, for recording; none (or nullptr) when it has none.
    std::function<LiveStreamSource *(MediaEngine &engine)> liveStreamSource;
    // A minute and the fade of the sleep timer: tests make them short.
    SleepTimer::Timing sleepTimer;
    // Told the settings once they are read, before any window is made: the program chooses its
    // language by them.
    std::function<void(const PlayerSettings &)> settingsRead;
};
