#pragma once

#include "PreferencesWindow.h"

#include <QMenu>
#include <QMessageBox>
#include <QPointer>

class PlayerApplication;
class TrayMenu;

// The player window's right-click menu: everything the player does beyond its buttons, found
// where a newcomer looks. The items it shares with the tray menu are the same actions, so a
// check mark set in one shows in the other.
class PlayerMenu : public QMenu
{
    Q_OBJECT

public:
    PlayerMenu(PlayerApplication &application, QWidget &window, TrayMenu &tray);
    ~PlayerMenu() override;

    void openPreferences();
    void openAbout();
    // Made the first time they are opened.
    PreferencesWindow *preferencesWindow() const { return m_preferences; }
    QMessageBox *aboutBox() const { return m_about; }

private:
    PlayerApplication &m_application;
    QWidget &m_window;
    QPointer<PreferencesWindow> m_preferences;
    QPointer<QMessageBox> m_about;
};
