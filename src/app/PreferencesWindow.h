#pragma once

#include "SettingKeys.h"

#include <QDialog>

class PlayerApplication;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

// The settings that have no control of their own: the station directories of "Find stations",
// the folder recordings go to, the now playing notifications, the sound output and the
// language (taken at the next start). It writes them to the
// settings file at once, leaving everything else in it as it was, and hands them to the
// running player. A player that does not hold its data directory only shows them.
class PreferencesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PreferencesWindow(PlayerApplication &player);

    // Fills the fields from the settings file.
    void load();
    // Checks the fields, writes them and hands them on; a refused value gets its reason beside
    // its field and nothing is written.
    bool apply();

private:
    QLineEdit *addField(const QString &label, const QString &name, QWidget *chooser = nullptr);
    QSpinBox *addMinutes(const QString &label, Setting key);
    void chooseRecordFolder();
    bool refuse(QLineEdit *field, const QString &reason);

    PlayerApplication &m_player;
    bool m_readOnly;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_radioDirectory = nullptr;
    QLineEdit *m_tvDirectory = nullptr;
    QLineEdit *m_recordFolder = nullptr;
    QLineEdit *m_guideSources = nullptr;
    QSpinBox *m_recordBefore = nullptr;
    QSpinBox *m_recordAfter = nullptr;
    QCheckBox *m_notify = nullptr;
    QCheckBox *m_levelling = nullptr;
    QCheckBox *m_keepNextReady = nullptr;
    QSpinBox *m_timeshiftMinutes = nullptr;
    QComboBox *m_soundOutput = nullptr;
    QComboBox *m_language = nullptr;
    QLabel *m_failure = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
