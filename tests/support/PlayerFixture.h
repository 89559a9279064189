#pragma once

#include "PlayerSetup.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TempDataDir.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A player and its window over a data directory of its own, with recording engines and dialogs: what
// every test of the window sets up. The data directory can be filled before the window is
// made. The members go in reverse order: the window first, the data directory last.
class PlayerFixture
{
public:
    PlayerFixture();

    // The fixture's own cache home (logos, guides): nothing that the user of this machine or
    // an earlier test left in theirs reaches the window.
    QTemporaryDir cacheHome;
    TempDataDir dir;
    RecordingDialogs dialogs;
    PlayerTestSetup engines;

    // The window's setup over this fixture's parts, for a test that changes some of it.
    PlayerSetup setup();
    // The same with the real engines, playing into no sound device, in place of the recording ones.
    PlayerSetup realEnginesSetup() { return RealEnginesSetup(dir.path(), dialogs); }
    // The settings file with these lines in its options section.
    void writeSettings(const QByteArray &options) const;

    // Makes the window without showing it.
    TForm1 *open(const PlayerSetup &setup);
    TForm1 *open() { return open(setup()); }
    // Makes the window and shows it, as the program does at start; it has run its first
    // activation on return unless that never came. Given settings are written first.
    TForm1 *start(const PlayerSetup &setup);
    TForm1 *start(const QByteArray &settings = {});
    // Closes the window as the user does and starts a new one on the same data directory,
    // with the setup of the last start.
    TForm1 *restart();
    // Deletes the window without closing it first, as when the program is killed.
    void drop();

    TForm1 *player() const { return m_application ? &m_application->playerWindow() : nullptr; }
    PlayerApplication &application() const { return *m_application; }
    // The engines of the window made last.
    RecordingEngine &mediaPlayer() { return engines.mediaPlayer(); }
    RecordingEngine &realPlayer() { return engines.realPlayer(); }

private:
    std::optional<PlayerSetup> m_lastStart;
    std::unique_ptr<PlayerApplication> m_application;
};

class QAction;
class QMenu;

// A menu's items as the listener reads them, a separator as "-".
QStringList MenuCaptions(const QMenu &menu);
// The item of a menu with that object name, or none.
QAction *MenuItem(const QMenu &menu, const QString &objectName);
