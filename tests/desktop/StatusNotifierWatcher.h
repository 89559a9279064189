#pragma once

#include <QByteArray>
#include <QStringList>
#include <QThread>

class StatusNotifierWatcherService;

// A desktop panel's StatusNotifierWatcher in miniature, as KDE Plasma, GNOME with its
// AppIndicator support and other panels run one: it takes the name
// org.kde.StatusNotifierWatcher on a bus, says whether a host shows the items, and keeps the
// items that register. It serves the bus on a thread of its own, because a program asks it
// questions and waits for the answers on its GUI thread.
class StatusNotifierWatcher
{
public:
    StatusNotifierWatcher(const QByteArray &busAddress, bool hostRegistered);
    ~StatusNotifierWatcher();
    StatusNotifierWatcher(const StatusNotifierWatcher &) = delete;
    StatusNotifierWatcher &operator=(const StatusNotifierWatcher &) = delete;

    bool hasName() const { return m_hasName; }
    // The bus names of the items registered, in order.
    QStringList items() const;

private:
    QThread m_thread;
    StatusNotifierWatcherService *m_service = nullptr;
    bool m_hasName = false;
};
