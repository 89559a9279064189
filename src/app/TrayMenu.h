#pragma once

#include <QMenu>

class PlayOnMenu;
class PlayerApplication;

// The menu of the notification area's icon: what is current, the favourites' and the radio
// list's NEXT, PLAY, STOP and PREV, the random mode, the player's extras, and the ways back
// and out. Its items do what the player window's buttons do; it shows their state as it opens.
class TrayMenu : public QMenu
{
    Q_OBJECT

public:
    TrayMenu(PlayerApplication &player, QWidget &window);

    // Shared with the player window's menu.
    QAction &findStationsAction() { return *m_findStations; }
    QAction &guideAction() { return *m_guide; }
    QAction &resumeLastAction() { return *m_resumeLast; }
    QAction &levellingAction() { return *m_levelling; }
    QAction &keepNextReadyAction() { return *m_keepNextReady; }
    PlayOnMenu &playOnMenu() { return *m_playOn; }
    // Marks the resume, levelling and ready items as the session has them: the menus that hold
    // them call it as they open.
    void refreshResumeLast();

signals:
    void bringUpWanted();
    void exitWanted();

private:
    void addListSubmenus();
    void refresh();

    PlayerApplication &m_player;
    QAction *popPlaying = nullptr;
    QAction *randomize1 = nullptr;
    QAction *m_resumeLast = nullptr;
    QAction *m_levelling = nullptr;
    QAction *m_keepNextReady = nullptr;
    QAction *m_findStations = nullptr;
    QAction *m_guide = nullptr;
    PlayOnMenu *m_playOn = nullptr;
};
