/*
 * Holds every setting in two arrays indexed by Setting, filled from the profile once when made.
 * Each set mirrors the value into the in-memory profile that save() writes. Changes are announced
 * through tell(), which emits at once or, while saveChanges() runs, gathers the keys until the
 * write has succeeded.
 */
#include "PlayerSettings.h"

#include <algorithm>
#include <utility>

PlayerSettings::PlayerSettings(const QString &path, QObject *parent)
    : QObject(parent)
    , m_file(path)
{
    for (int key = 0; key < SettingCount; ++key) {
        const SettingDefinition &setting = Settings[key];
        if (setting.kind == SettingDefinition::Text)
            m_texts[key] = m_file.readString(SettingsSection, setting.key).value_or(QByteArray()).trimmed();
        else
            m_integers[key] = std::clamp(m_file.readInteger(SettingsSection, setting.key, setting.defaultValue),
                                         setting.minimum, setting.maximum);
    }
}

void PlayerSettings::setInteger(Setting key, int value)
{
    const SettingDefinition &setting = Settings[key];
    Q_ASSERT(setting.kind == SettingDefinition::Integer);
    value = std::clamp(value, setting.minimum, setting.maximum);
    // Written before the comparison so an unchanged value still reaches the file; only a different
    // one is told.
    m_file.writeInteger(SettingsSection, setting.key, value);
    if (m_integers[key] == value)
        return;
    m_integers[key] = value;
    tell(key);
}

void PlayerSettings::setText(Setting key, const QByteArray &value)
{
    Q_ASSERT(Settings[key].kind == SettingDefinition::Text);
    const QByteArray trimmed = value.trimmed();
    if (m_texts[key] == trimmed)
        return;
    m_texts[key] = trimmed;
    m_file.writeString(SettingsSection, Settings[key].key, trimmed);
    tell(key);
}

bool PlayerSettings::save() const
{
    return !m_file.readFailed() && m_file.save();
}

bool PlayerSettings::saveChanges(const std::function<void()> &changes)
{
    // These copies let a failed write put the profile and both arrays back as they were before
    // changes() ran.
    const ProfileFile file = m_file;
    const std::array<int, SettingCount> integers = m_integers;
    const std::array<QByteArray, SettingCount> texts = m_texts;
    m_untold.emplace();
    changes();
    // m_untold is cleared before saving, so the emits below go straight out; a key set several
    // times is told once.
    const QList<Setting> untold = *std::exchange(m_untold, std::nullopt);
    if (!save()) {
        m_file = file;
        m_integers = integers;
        m_texts = texts;
        return false;
    }
    for (const Setting key : untold)
        emit changed(key);
    return true;
}

void PlayerSettings::tell(Setting key)
{
    if (!m_untold)
        emit changed(key);
    else if (!m_untold->contains(key))
        m_untold->append(key);
}
