#pragma once

#include "DataDirectory.h"
#include "MpvEngine.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerSetup.h"
#include "RecordingEngine.h"
#include "TForm1.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QUrl>

// A player window's setup for tests: its two engines are recording fakes that write to one
// log (of each pair made, the first is the Media Player side, named "WMP", the second
// "rvideo"), and web pages handed to the browser are kept.
struct PlayerTestSetup {
    QStringList engineLog;
    QList<RecordingEngine *> engines;
    QList<QUrl> browserPages;

    PlayerSetup make(const QString &dataDirectory, Dialogs &dialogs)
    {
        PlayerSetup setup;
        setup.dataDirectory = dataDirectory;
        setup.dialogs = &dialogs;
        setup.createEngine = [this](QObject *parent) {
            auto engine = std::make_unique<RecordingEngine>();
            engine->setParent(parent);
            engine->sharedLog = &engineLog;
            engine->name = engines.size() % 2 == 0 ? QStringLiteral("WMP") : QStringLiteral("rvideo");
            engines.append(engine.get());
            return std::unique_ptr<MediaEngine>(std::move(engine));
        };
        setup.openInBrowser = [this](const QUrl &page) { browserPages.append(page); };
        return setup;
    }

    // The engines of the player window made last.
    RecordingEngine &mediaPlayer() { return *engines.at(engines.size() - 2); }
    RecordingEngine &realPlayer() { return *engines.at(engines.size() - 1); }
};

// A player window's setup with the real engines, playing into no sound device.
inline PlayerSetup RealEnginesSetup(const QString &dataDirectory, Dialogs &dialogs)
{
    PlayerSetup setup;
    setup.dataDirectory = dataDirectory;
    setup.dialogs = &dialogs;
    setup.createEngine = [](QObject *parent) {
        return std::make_unique<MpvEngine>(MpvEngine::AudioOutput::Null, parent);
    };
    return setup;
}

// Makes the player and shows its window, as the program does at start; it has run its first
// activation on return unless that never came.
inline std::unique_ptr<PlayerApplication> startPlayer(const PlayerSetup &setup)
{
    auto player = std::make_unique<PlayerApplication>(setup);
    player->playerWindow().show();
    if (!QTest::qWaitFor([&player] { return player->isStarted(); }))
        qWarning("the player window was shown but never activated");
    return player;
}

// The name of the settings file in a data directory, as the player makes it.
inline QString settingsFileName()
{
    return QFileInfo(SettingsFilePath(QString())).fileName();
}
