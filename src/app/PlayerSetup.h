#pragma once

#include <QString>

#include <functional>
#include <memory>

class Dialogs;
class MediaEngine;
class QObject;

// What the player window is built from: where its files live, how it shows message boxes
// and how it makes its two media engines. main() gives the real ones; tests give fakes.
struct PlayerSetup {
    QString dataDirectory;
    Dialogs *dialogs = nullptr;
    std::function<std::unique_ptr<MediaEngine>(QObject *parent)> createEngine;
};
