#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals by which a session asks a program to end (SIGTERM at logout or shutdown,
// SIGHUP when its terminal goes, SIGINT from Ctrl+C) into a Qt signal on the GUI thread, so
// that the player closes as through "Exit" and writes the favourites and settings it holds.
// Killed by the default handlers, a player that lives in the tray all day would lose every
// favourite added since it started. One instance at a time; the default handlers are back
// once it is destroyed.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void requested();

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
