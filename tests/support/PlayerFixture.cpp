/*
 * Sets up a fixture's player window and controls its lifetime. setup builds a recording-engine
 * setup over the fixture's data directory and dialogs. open and start put a PlayerApplication in
 * one owner, so a new one replaces the old, and restart reuses the setup of the last start. Two
 * menu helpers read captions and find items by object name.
 */
#include "PlayerFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>

PlayerFixture::PlayerFixture()
{
    // Set before any window exists, so the player's cache goes to the temporary directory; this
    // changes the whole process environment.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
}

PlayerSetup PlayerFixture::setup()
{
    return engines.make(dir.path(), dialogs);
}

void PlayerFixture::writeSettings(const QByteArray &options) const
{
    dir.write(settingsFileName(), "[OPCJE]\r\n" + options);
}

TForm1 *PlayerFixture::open(const PlayerSetup &setup)
{
    m_application = std::make_unique<PlayerApplication>(setup);
    return player();
}

TForm1 *PlayerFixture::start(const PlayerSetup &setup)
{
    // Kept for restart; open does not record it.
    m_lastStart = setup;
    m_application = startPlayer(setup);
    return player();
}

TForm1 *PlayerFixture::start(const QByteArray &settings)
{
    // A null array, the default, writes nothing; an empty but non-null one writes the section
    // header alone.
    if (!settings.isNull())
        writeSettings(settings);
    return start(setup());
}

TForm1 *PlayerFixture::restart()
{
    // Needs a window: it is closed as the user would close it, then destroyed. Without an earlier
    // start, a fresh setup is used.
    player()->close();
    drop();
    return start(m_lastStart.value_or(setup()));
}

void PlayerFixture::drop()
{
    m_application.reset();
}

QStringList MenuCaptions(const QMenu &menu)
{
    QStringList result;
    for (const QAction *action : menu.actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

QAction *MenuItem(const QMenu &menu, const QString &objectName)
{
    for (QAction *action : menu.actions()) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}
