/*
 * Checks the tray icon when the only tray is a StatusNotifierItem watcher on a private session
 * bus. main creates the bus and points DBUS_SESSION_BUS_ADDRESS at it before any test runs.
 * initTestCase starts one watcher and a "tray host" client connection that every test shares,
 * while init starts a fresh player for each test. The tests minimise the player and take the
 * newest item registered with the watcher. They read that item's Menu property, decode the
 * com.canonical.dbusmenu layout into MenuNode trees, and send AboutToShow and Event calls as a
 * panel host does.
 */
#include "BusClient.h"
#include "CatalogueFiles.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "StatusNotifierWatcher.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

namespace {

const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
// Object path at which the registered item's properties are read.
const QString ItemPath = QStringLiteral("/StatusNotifierItem");
const QString MenuInterface = QStringLiteral("com.canonical.dbusmenu");

// One entry of a menu as the tray host reads it (com.canonical.dbusmenu).
struct MenuNode {
    // Identifier that Event calls use to name the clicked entry.
    int id = 0;
    // Entry properties as sent by the menu service, for example label, type, enabled and
    // toggle-type.
    QVariantMap properties;
    QList<MenuNode> children;

    // Separators carry no label, so they get "-", matching the expected caption lists. Other
    // entries without a label give an empty string.
    QString caption() const
    {
        return properties.value(QStringLiteral("type")) == QLatin1String("separator")
                   ? QStringLiteral("-")
                   : properties.value(QStringLiteral("label")).toString();
    }
    QStringList captions() const
    {
        QStringList result;
        for (const MenuNode &child : children)
            result.append(child.caption());
        return result;
    }
    // Searches direct children only and returns the first with the caption, or null. The pointer
    // is valid only while this node lives unchanged, and the tests dereference it without
    // checking.
    const MenuNode *find(const QString &caption) const
    {
        for (const MenuNode &child : children) {
            if (child.caption() == caption)
                return &child;
        }
        return nullptr;
    }
};

// Decodes one layout item, a structure of int id, a{sv} properties and an array of variants. Each
// variant wraps another such structure, so decoding recurses through the child variant's
// QDBusArgument. The begin and end calls must mirror that signature.
const QDBusArgument &operator>>(const QDBusArgument &argument, MenuNode &node)
{
    argument.beginStructure();
    argument >> node.id;
    argument >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        MenuNode childNode;
        child.variant().value<QDBusArgument>() >> childNode;
        node.children.append(childNode);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

} // namespace

// The tray icon on desktops whose panels host StatusNotifierItems (KDE Plasma, GNOME with
// AppIndicator support, Wayland sessions) instead of embedding X11 tray icons. This test's
// display has no X11 tray: its session bus has a watcher, as those desktops have.
class TestStatusNotifierTray : public QObject
{
    Q_OBJECT

public:
    // The bus is owned by main and outlives this object and every test.
    explicit TestStatusNotifierTray(PrivateSessionBus &bus)
        : m_bus(bus)
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!m_bus.address().isEmpty());
        // Built with true, whereas the separate no-host program builds its watcher with false and
        // expects no tray.
        m_watcher = std::make_unique<StatusNotifierWatcher>(m_bus.address(), true);
        QVERIFY(m_watcher->hasName());
        m_client = m_bus.connect(QStringLiteral("tray host"));
    }

    void init()
    {
        m_fixture = std::make_unique<PlayerFixture>();
        StationRows stations;
        // Four stations, "Radio 0" to "Radio 3", which the menu tests refer to by name.
        for (int row = 0; row < 4; ++row)
            stations.append({"Radio " + QByteArray::number(row), "http://127.0.0.1:9/radio-" + QByteArray::number(row)});
        m_fixture->dir.writeRadioCatalogue(stations);
        m_fixture->start();
        // The window must be shown before minimising it can hide it to the tray.
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture->player()));
    }

    // Only the player is reset; the watcher and client stay for the whole run, so items registered
    // by earlier players can remain in the watcher's list.
    void cleanup() { m_fixture.reset(); }

    void minimisingHidesToTheTrayOfTheBus()
    {
        QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
        // Counted first because the watcher persists, so the check is one more item rather than a
        // fixed total.
        const qsizetype registeredBefore = m_watcher->items().size();
        m_fixture->player()->showMinimized();
        QTRY_VERIFY(!m_fixture->player()->isVisible());
        QVERIFY(!m_fixture->player()->playlist().isVisible());
        QTRY_COMPARE(m_watcher->items().size(), registeredBefore + 1);
        QVERIFY(IsNameOnBus(m_client, item()));
        // A readable ToolTip shows that the item answers property reads at the fixed path.
        QCOMPARE(ReadProperty(m_client, item(), ItemPath, ItemInterface, QStringLiteral("ToolTip")).isValid(), true);
    }

    void theItemsMenuHoldsTheTrayMenu()
    {
        hideToTray();
        // Set after hiding, so the station name reaches the menu only through the AboutToShow call
        // below.
        m_fixture->player()->application().setCurrentStation({"Radio 2", "http://127.0.0.1:9/radio-2"});
        // A host asks before it shows the menu: the station's name is filled in then.
        CallAndWait(m_client, item(), menuPath(), MenuInterface, QStringLiteral("AboutToShow"), {0});
        // The layout is read only after AboutToShow has been answered, so it includes the
        // filled-in name.
        const MenuNode menu = layout();
        QCOMPARE(menu.captions(), (QStringList{"Actual Playing", "Radio 2", "-", "Favorites", "Radio", "Play on", "randomize", "Record", "Pause and rewind",
                                               "What played", "Now playing notifications", "Sleep timer",
                                               "Play the last station at start", "Even out loudness",
                                               "Keep the next station ready", "-", "Find stations...",
                                               "TV guide...", "Bring up Quillo", "Exit"}));
        QCOMPARE(menu.find("Sleep timer")->captions(),
                 (QStringList{"Off", "15 minutes", "30 minutes", "60 minutes", "90 minutes"}));
        // Unlike the Radio submenu, Favorites has a fifth entry with no label after PREV.
        QCOMPARE(menu.find("Favorites")->captions(), (QStringList{"NEXT", "PLAY", "STOP", "PREV", ""}));
        QCOMPARE(menu.find("Radio")->captions(), (QStringList{"NEXT", "PLAY", "STOP", "PREV"}));
        // The now-playing header is shown but disabled; the randomize entry is a radio-style
        // toggle.
        QCOMPARE(menu.find("Actual Playing")->properties.value("enabled"), QVariant(false));
        QCOMPARE(menu.find("randomize")->properties.value("toggle-type"), QVariant("radio"));
    }

    void choosingAnItemActs()
    {
        hideToTray();
        // The layout is read once, and the same ids are clicked repeatedly.
        MenuNode menu = layout();
        click(menu.find("randomize")->id);
        // Each click flips the playlist's random option, so two clicks return it to off.
        QTRY_VERIFY(m_fixture->player()->playlist().isRandomChecked());
        click(menu.find("randomize")->id);
        QTRY_VERIFY(!m_fixture->player()->playlist().isRandomChecked());

        // The radio submenu first selects the list's second entry; NEXT goes on from there.
        click(menu.find("Radio")->find("NEXT")->id);
        QTRY_COMPARE(m_fixture->player()->session().current().name, QByteArray("Radio 2"));

        click(menu.find("Bring up Quillo")->id);
        QTRY_VERIFY(m_fixture->player()->isVisible());
        QVERIFY(m_fixture->player()->playlist().isVisible());
        // Checked against the name saved in hideToTray, because item() follows the watcher's
        // current list.
        QTRY_VERIFY(!IsNameOnBus(m_client, m_item));
    }

private:
    // Waits until the watcher lists an item and that newest item's name is on the bus, then
    // remembers the name.
    void hideToTray()
    {
        m_fixture->player()->showMinimized();
        QTRY_VERIFY(!m_fixture->player()->isVisible());
        QTRY_VERIFY(!m_watcher->items().isEmpty() && IsNameOnBus(m_client, m_watcher->items().last()));
        m_item = m_watcher->items().last();
    }

    // Newest registered item, or an empty string when none is registered.
    QString item() const { return m_watcher->items().isEmpty() ? QString() : m_watcher->items().last(); }

    QString menuPath()
    {
        // The item's Menu property is an object path; the menu calls go to that path on the item's
        // bus name.
        return ReadProperty(m_client, item(), ItemPath, ItemInterface, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    }

    MenuNode layout()
    {
        // GetLayout for parent 0, the root, with depth -1 for all levels and an empty property
        // list, which dbusmenu treats as all properties.
        const QDBusMessage reply = CallAndWait(m_client, item(), menuPath(), MenuInterface, QStringLiteral("GetLayout"),
                                               {0, -1, QStringList()});
        MenuNode root;
        // The reply is the layout's revision followed by the layout. Any other reply leaves the
        // root empty, so a later find returns null.
        if (reply.arguments().size() == 2)
            reply.arguments().at(1).value<QDBusArgument>() >> root;
        return root;
    }

    void click(int id)
    {
        // Event takes the entry id, the event type, a variant payload (0 here) and a timestamp (0
        // here).
        CallAndWait(m_client, item(), menuPath(), MenuInterface, QStringLiteral("Event"),
                    {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    }

    PrivateSessionBus &m_bus;
    std::unique_ptr<StatusNotifierWatcher> m_watcher;
    QDBusConnection m_client{QString()};
    QString m_item;
    std::unique_ptr<PlayerFixture> m_fixture;
};

int main(int argc, char *argv[])
{
    // The bus is created after the application and lives on main's stack until qExec returns, so
    // the watcher and every test use it.
    QApplication application(argc, argv);
    // Qt looks for a tray on the session bus once, when it first needs one: nothing has
    // asked yet, and the bus it finds is the test's own.
    PrivateSessionBus bus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address());
    TestStatusNotifierTray test(bus);
    return QTest::qExec(&test, argc, argv);
}

#include "test_status_notifier_tray.moc"
