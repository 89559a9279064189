/*
 * Builds the sound-output choices from the session's device list and turns a choice into either a
 * saved setting or a direct change of the session's output. SoundOutputEntries puts the system
 * default (empty name) first, skips the engine's own "auto" entry, and appends the kept name,
 * marked as not there, when the engine no longer lists it. SoundOutputMenu rebuilds its checkable,
 * grouped actions from those entries each time it is about to open.
 */
#include "SoundOutputMenu.h"

#include "PlaybackSession.h"
#include "PlayerSettings.h"

#include <QActionGroup>
#include <QCoreApplication>

namespace {

constexpr char EnginesChoice[] = "auto";

} // namespace

QList<SoundOutputEntry> SoundOutputEntries(const PlaybackSession &session, const QByteArray &kept)
{
    QList<SoundOutputEntry> entries{{{}, QCoreApplication::translate("SoundOutputMenu", "The system's default")}};
    // An empty kept name is the default, which is always the first entry, so nothing is appended
    // for it.
    bool keptListed = kept.isEmpty();
    for (const SoundDevice &output : session.soundOutputs()) {
        if (output.name == EnginesChoice)
            continue;
        entries.append({output.name, output.description.isEmpty() ? QString::fromUtf8(output.name) : output.description});
        keptListed = keptListed || output.name == kept;
    }
    if (!keptListed)
        entries.append({kept, QCoreApplication::translate("SoundOutputMenu", "%1 (not there)").arg(QString::fromUtf8(kept)), false});
    return entries;
}

void ChooseSoundOutput(PlayerSettings &settings, bool writesSettings, PlaybackSession &session, const QByteArray &name)
{
    // The session's output is set directly only when this player does not write settings or the
    // save fails; otherwise saving the setting is what hands the name to the session.
    if (!writesSettings || !settings.saveChanges([&settings, &name] { settings.setText(AudioDevice, name); }))
        session.setSoundOutput(name);
}

SoundOutputMenu::SoundOutputMenu(PlaybackSession &session, PlayerSettings &settings, bool writesSettings, QWidget *parent)
    : QMenu(tr("Sound output"), parent)
    , m_session(session)
    , m_settings(settings)
    , m_writesSettings(writesSettings)
    , m_group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("SoundOutput1"));
    menuAction()->setObjectName(QStringLiteral("SoundOutput1"));
    // Listed when opened: outputs come and go, and listing them starts the media library.
    connect(this, &QMenu::aboutToShow, this, &SoundOutputMenu::refill);
}

void SoundOutputMenu::refill()
{
    // The old actions go first, so each opening lists only the outputs present now.
    clear();
    for (const SoundOutputEntry &entry : SoundOutputEntries(m_session, m_session.soundOutput())) {
        QAction *action = addAction(entry.label);
        action->setCheckable(true);
        // A kept output that has disappeared can still be the checked one, shown disabled.
        action->setChecked(entry.name == m_session.soundOutput());
        action->setEnabled(entry.there);
        action->setData(entry.name);
        m_group->addAction(action);
        // The name is captured by value, so each action keeps its own choice after the entries
        // list is gone.
        connect(action, &QAction::triggered, this, [this, name = entry.name] {
            ChooseSoundOutput(m_settings, m_writesSettings, m_session, name);
        });
    }
}
