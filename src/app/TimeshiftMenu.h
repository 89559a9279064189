#pragma once

#include <QMenu>

class PlaybackSession;

// "Pause and rewind": pausing what plays and moving in what the player keeps of it. The
// window's menu and the tray menu share it; its items are there only when they can act.
class TimeshiftMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr qint64 StepMs = 10000;

    explicit TimeshiftMenu(PlaybackSession &session, QWidget *parent = nullptr);

    QAction &pauseAction() { return *m_pause; }
    QAction &backAction() { return *m_back; }
    QAction &forwardAction() { return *m_forward; }
    QAction &liveAction() { return *m_live; }

private:
    void follow();
    QAction *addItem(const QString &text, const char *name, const QKeySequence &key, void (TimeshiftMenu::*action)());
    void togglePause();
    void back();
    void forward();
    void toLive();

    PlaybackSession &m_session;
    QAction *m_pause = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_live = nullptr;
};
