#pragma once

#include <QInputDialog>
#include <QMenu>
#include <QPointer>

class PlaybackSession;
class QActionGroup;

// "Play on": this computer and each device the search finds, the one the station plays on
// checked, and "Add a device by address..." for a network where the search does not reach.
// The search starts the first time the menu opens; devices come and go while it is open.
class PlayOnMenu : public QMenu
{
    Q_OBJECT

public:
    PlayOnMenu(PlaybackSession &session, QWidget *parent);

    void askForAddress();
    // Made the first time it is asked for.
    QInputDialog *addressDialog() const { return m_addressDialog; }

private:
    void refill();

    PlaybackSession &m_session;
    QActionGroup *m_places;
    QAction *m_thisComputer;
    QAction *m_devicesEnd;
    QPointer<QInputDialog> m_addressDialog;
};
