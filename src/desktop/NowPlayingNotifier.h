#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Tells the desktop what plays through org.freedesktop.Notifications: one notification a
// title, each replacing the one before (its id is given back as replaces_id). The server's
// capabilities are asked first: to one that reads the body as markup, the station's name is
// sent escaped, so that "Rock & Roll" shows as it is written. Calls never wait for the bus;
// without a bus or a notification server nothing happens and nothing is said, and a server
// that ignores replacement is simply taken as it is.
class NowPlayingNotifier : public QObject
{
    Q_OBJECT

public:
    static const QString Service;
    static const QString ObjectPath;
    static const QString Interface;
    static const QString DesktopEntry;

    explicit NowPlayingNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // The image, a local file, is shown where the server shows images; none when empty.
    void notify(const QString &title, const QString &station, const QString &imageFile = {});
    // The id the server gave the last notification; 0 while it gave none.
    uint lastId() const { return m_lastId; }

signals:
    // The server answered a notification (tests wait for this).
    void answered();

private:
    struct Notification {
        QString title;
        QString station;
        QString imageFile;
    };

    void send(const Notification &notification);
    void askCapabilities(const Notification &notification);
    void sendNotify(const Notification &notification, const QStringList &capabilities);
    void finish();

    QDBusConnection m_bus;
    uint m_lastId = 0;
    // Asked again after a server did not answer: another may have started since.
    std::optional<QStringList> m_capabilities;
    // One call at a time, so that each one knows the id of the one before; of the titles
    // that came meanwhile only the newest is still worth showing.
    bool m_waiting = false;
    std::optional<Notification> m_next;
};
