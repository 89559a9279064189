#pragma once

#include <QObject>
#include <QTimer>

class QMenu;
class QSystemTrayIcon;
class StatusNotifierPresence;

// The player's icon in the notification area, whose menu is the tray menu. Qt decides once
// per program, when a tray icon is first made or asked about, whether its icons go to a panel
// on the session bus; decided before a panel is there, they never go to one that comes later.
// So the icon is made only when a tray is there, or when the windows are hidden all the same.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    TrayIcon(QMenu &menu, QObject *parent);

    // Made when first needed.
    QSystemTrayIcon &icon();
    bool isShown() const;
    // Whether an icon shown now would reach a tray: only then may the windows hide in it.
    bool isAvailable();

signals:
    // The panel went away with the icon shown, and no panel came back in time: the windows
    // hidden in it would have no way back.
    void lost();
    // A left click (a panel's Activate).
    void clicked();

private:
    void followPresence(bool hosted);

    QMenu &m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    StatusNotifierPresence *m_presence = nullptr;
    // The icon went to a panel on the session bus, not to a tray of the X11 display.
    bool m_onBus = false;
    QTimer m_gone;
};
