#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "StatusNotifierWatcher.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

// A watcher on the session bus that no panel hosts (nothing shows its items), on a display
// without an X11 tray: there is no tray, so minimising must keep the windows. Qt decides once
// per program whether the bus holds a tray, so this has a program of its own.
class TestStatusNotifierWithoutHost : public QObject
{
    Q_OBJECT

public:
    explicit TestStatusNotifierWithoutHost(PrivateSessionBus &bus)
        : m_bus(bus)
    {
    }

private slots:
    void minimisingKeepsTheWindows()
    {
        QVERIFY(!m_bus.address().isEmpty());
        StatusNotifierWatcher watcher(m_bus.address(), false);
        QVERIFY(watcher.hasName());
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());

        PlayerFixture fixture;
        TForm1 *player = fixture.start();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        player->showMinimized();
        QTest::qWait(100);
        QVERIFY(player->isVisible());
        QVERIFY(!player->trayIcon().isVisible());
        QVERIFY(watcher.items().isEmpty());
    }

private:
    PrivateSessionBus &m_bus;
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrivateSessionBus bus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    TestStatusNotifierWithoutHost test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "test_status_notifier_without_host.moc"
