#include "BusClient.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "StatusNotifierPresence.h"
#include "StatusNotifierWatcher.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

namespace {

// Generous for a loaded machine; a panel on an idle one gets the item within a second.
constexpr int WaitMs = 15000;

} // namespace

// A panel that comes after the player (a session whose panel starts late, a panel that
// restarts or goes away), on a display without an X11 tray: the tray is there exactly while
// a panel's watcher is on the session bus. Qt decides once per program whether its tray is
// the bus's, so this has a program of its own that nothing before it asked.
class TestLateStatusNotifierPanel : public QObject
{
    Q_OBJECT

public:
    explicit TestLateStatusNotifierPanel(PrivateSessionBus &bus)
        : m_bus(bus)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!m_bus.address().isEmpty());
        m_client = m_bus.connect(QStringLiteral("tray host"));
        m_fixture.start();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture.player()));
        m_presence = m_fixture.player()->findChild<StatusNotifierPresence *>();
        QVERIFY(m_presence);
    }

    void cleanupTestCase()
    {
        m_fixture.drop();
        m_watcher.reset();
    }

    void withoutAPanelMinimisingKeepsTheWindows()
    {
        QVERIFY(!m_presence->isHosted());
        minimiseAndKeep();
    }

    void aPanelComingLaterTakesTheItem()
    {
        startPanel();
        hideToTheNewPanel();
    }

    // The windows stay in the tray while the panel restarts; the new one gets the item.
    void aRestartedPanelGetsTheItemAgain()
    {
        m_watcher.reset();
        startPanel();
        QTRY_COMPARE_WITH_TIMEOUT(m_watcher->items().size(), 1, WaitMs);
        QVERIFY(IsNameOnBus(m_client, m_watcher->items().first()));
        QVERIFY(!m_fixture.player()->isVisible());
    }

    // No way back from a tray that is gone: the windows come back by themselves, and
    // minimising keeps them until a panel returns.
    void aPanelGoingAwayBringsTheWindowsBack()
    {
        m_watcher.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!m_presence->isHosted(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.player()->isVisible(), WaitMs);
        QVERIFY(m_fixture.player()->playlist().isVisible());
        QVERIFY(!m_fixture.player()->trayIcon().isVisible());
        minimiseAndKeep();

        startPanel();
        hideToTheNewPanel();
    }

private:
    void startPanel()
    {
        m_watcher = std::make_unique<StatusNotifierWatcher>(m_bus.address(), true);
        QVERIFY(m_watcher->hasName());
        QTRY_VERIFY_WITH_TIMEOUT(m_presence->isHosted(), WaitMs);
    }

    void minimiseAndKeep()
    {
        m_fixture.player()->showMinimized();
        QTest::qWait(300);
        QVERIFY(m_fixture.player()->isVisible());
        m_fixture.player()->showNormal();
        QTRY_VERIFY(!m_fixture.player()->isMinimized());
    }

    void hideToTheNewPanel()
    {
        m_fixture.player()->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.player()->isVisible(), WaitMs);
        QVERIFY(!m_fixture.player()->playlist().isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_watcher->items().size(), 1, WaitMs);
        QVERIFY(IsNameOnBus(m_client, m_watcher->items().first()));
    }

    PrivateSessionBus &m_bus;
    QDBusConnection m_client{QString()};
    std::unique_ptr<StatusNotifierWatcher> m_watcher;
    PlayerFixture m_fixture;
    StatusNotifierPresence *m_presence = nullptr;
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PrivateSessionBus bus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    TestLateStatusNotifierPanel test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "test_late_status_notifier_panel.moc"
