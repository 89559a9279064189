#pragma once

#include <QByteArray>
#include <QList>
#include <QMenu>
#include <QString>

class PlaybackSession;
class QActionGroup;
class PlayerSettings;

// One line of a choice of sound output: the engine's name ("" for the system's default) and
// what people read.
struct SoundOutputEntry {
    QByteArray name;
    QString label;
    bool there = true;  // false for the one kept in the settings that the system no longer has
};

// The outputs the engine lists, the default first, and the one kept when it is not among them.
QList<SoundOutputEntry> SoundOutputEntries(const PlaybackSession &session, const QByteArray &kept);

// Saves the choice ("AudioDevice") and so hands it to the session; a player that does not
// hold its data directory only hands it on.
void ChooseSoundOutput(PlayerSettings &settings, bool writesSettings, PlaybackSession &session, const QByteArray &name);

// "Sound output": the system's outputs as the media engine lists them when the menu opens,
// the one played on checked.
class SoundOutputMenu : public QMenu
{
    Q_OBJECT

public:
    SoundOutputMenu(PlaybackSession &session, PlayerSettings &settings, bool writesSettings, QWidget *parent);

private:
    void refill();

    PlaybackSession &m_session;
    PlayerSettings &m_settings;
    const bool m_writesSettings;
    QActionGroup *m_group;
};
