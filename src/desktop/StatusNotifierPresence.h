#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

// Whether a panel on the session bus shows StatusNotifierItems: a StatusNotifierWatcher holds
// its name there and says that a host (the panel's tray) is registered with it. Panels start
// after the programs of a session, restart under them and go away; this follows them.
class StatusNotifierPresence : public QObject
{
    Q_OBJECT

public:
    static const QString WatcherName;

    // Knows at once whether a panel is there (one short question on the bus).
    explicit StatusNotifierPresence(const QDBusConnection &bus, QObject *parent = nullptr);

    bool isHosted() const { return m_hosted; }

signals:
    void hostedChanged(bool hosted);

private slots:
    void askAgain();

private:
    void setHosted(bool hosted);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_hosted = false;
    // Answers come back in the order asked, but only the newest question counts.
    quint64 m_question = 0;
};
