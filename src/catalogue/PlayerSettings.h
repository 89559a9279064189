#pragma once

#include "ProfileFile.h"
#include "SettingKeys.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The settings file, the one object that reads and writes it: read once when made, every key
// typed with its default (SettingKeys.h), written atomically by save() only. Whoever a
// setting concerns listens to changed(). Keys this program does not know, other sections and
// comments are kept byte for byte, and a file that exists but could not be read is never
// replaced, since writing it would lose what it holds.
class PlayerSettings : public QObject
{
    Q_OBJECT

public:
    explicit PlayerSettings(const QString &path, QObject *parent = nullptr);

    const QString &path() const { return m_file.path(); }
    bool readFailed() const { return m_file.readFailed(); }

    // An integer key's value: its default when it is missing or not a number.
    int integer(Setting key) const { return m_integers[key]; }
    bool isOn(Setting key) const { return integer(key) != 0; }
    // A text key's value, trimmed; empty when it is missing.
    QByteArray text(Setting key) const { return m_texts[key]; }

    // Sets the value for the next save(). An integer is written even when it does not change
    // (the closing player writes every window key); a text only when it does, so that a
    // file is not given keys it never had.
    void setInteger(Setting key, int value);
    void setOn(Setting key, bool on) { setInteger(key, on ? 1 : 0); }
    void setText(Setting key, const QByteArray &value);

    // Replaces the file with the values set; false when it was not written.
    bool save() const;
    // Makes the changes and writes them at once: when the file cannot be written nothing
    // changes, and nobody hears of them.
    bool saveChanges(const std::function<void()> &changes);

signals:
    // A value differs from what it was.
    void changed(Setting key);

private:
    void tell(Setting key);

    ProfileFile m_file;
    std::array<int, SettingCount> m_integers{};
    std::array<QByteArray, SettingCount> m_texts{};
    // While saveChanges() makes its changes: the keys changed, told once they are written.
    std::optional<QList<Setting>> m_untold;
};
