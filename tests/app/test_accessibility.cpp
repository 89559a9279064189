#include "FakeScheduleClock.h"
#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "WindowKeys.h"
#include "XmltvTime.h"

#include "FindStationsWindow.h"
#include "GuideGrid.h"
#include "GuideWindow.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "PlayerMenu.h"
#include "PlayerSchedule.h"
#include "PreferencesWindow.h"
#include "ScheduledWindow.h"
#include "TfrmPlaylist.h"
#include "VolumeGauge.h"
#include "WindowAccessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

const QByteArray GuideLink = "http://127.0.0.1:9/guide-tv";

// What Qt tells screen readers, as the test's update handler receives it.
struct HeardEvent {
    QObject *object;
    QAccessible::Event type;
    int child;
    QVariant value;
};
QList<HeardEvent> heard;

void hear(QAccessibleEvent *event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    heard.append({event->object(), event->type(), event->child(), value});
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(object);
    return shown ? shown->text(QAccessible::Name) : QString();
}

// Whatever a user can reach or work with the mouse or the keyboard.
bool isControl(const QWidget &widget)
{
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget)
        || qobject_cast<const QAbstractSlider *>(&widget) || qobject_cast<const QAbstractSpinBox *>(&widget)
        || qobject_cast<const QComboBox *>(&widget) || qobject_cast<const QLineEdit *>(&widget)
        || qobject_cast<const QAbstractItemView *>(&widget) || qobject_cast<const QTabBar *>(&widget)
        || widget.inherits("PictureButton") || widget.inherits("VolumeGauge");
}

// The controls of a window that a screen reader would announce with no name.
QStringList unnamedControls(QWidget &window)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != &window || !widget->isVisibleTo(&window) || !isControl(*widget))
            continue;
        // A part of a control that the control does not show to screen readers (a spin box's
        // own line edit) is read as the control.
        QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(widget->parentWidget());
        if (parent && parent->indexOfChild(QAccessible::queryAccessibleInterface(widget)) < 0)
            continue;
        if (accessibleName(widget).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 (%2)").arg(widget->objectName(), QLatin1String(widget->metaObject()->className())));
    }
    return unnamed;
}

QRect placeIn(QWidget &window, QWidget *widget)
{
    return QRect(widget->mapTo(&window, QPoint()), widget->size());
}

// The controls Tab goes through from the one that has the focus, round the window, told from
// the control at its top left.
QList<QWidget *> tabWalk(QWidget &window)
{
    QList<QWidget *> walked;
    if (!window.focusWidget()) {
        QWidget *first = window.nextInFocusChain();
        while (first != &window && !(first->focusPolicy() & Qt::TabFocus && first->isVisibleTo(&window)))
            first = first->nextInFocusChain();
        first->setFocus(Qt::TabFocusReason);
    }
    for (int step = 0; step < 100; ++step) {
        QWidget *focused = window.focusWidget();
        if (!focused || walked.contains(focused))
            break;
        walked.append(focused);
        if (!PressInWindow(&window, QKeySequence(Qt::Key_Tab)))
            qWarning("the window never became active");
    }
    const auto topLeft = std::min_element(walked.begin(), walked.end(), [&window](QWidget *a, QWidget *b) {
        const QRect first = placeIn(window, a);
        const QRect second = placeIn(window, b);
        return std::pair(first.top(), first.left()) < std::pair(second.top(), second.left());
    });
    std::rotate(walked.begin(), topLeft, walked.end());
    return walked;
}

// Reading order: top to bottom, and left to right where two controls share a line.
QString outOfReadingOrder(QWidget &window, const QList<QWidget *> &walked)
{
    for (int i = 1; i < walked.size(); ++i) {
        const QRect before = placeIn(window, walked[i - 1]);
        const QRect after = placeIn(window, walked[i]);
        const bool sameLine = after.top() < before.bottom() && before.top() < after.bottom();
        if (after.bottom() < before.top() || (sameLine && after.right() < before.left()))
            return QStringLiteral("%1 (%2) comes after %3 (%4)")
                .arg(walked[i]->objectName(), QLatin1String(walked[i]->metaObject()->className()),
                     walked[i - 1]->objectName(), QLatin1String(walked[i - 1]->metaObject()->className()));
    }
    return {};
}

QByteArray programme(qint64 start, qint64 stop, const char *title)
{
    return "<programme start=\"" + XmltvTime(start) + "\" stop=\"" + XmltvTime(stop) + "\" channel=\"g\"><title>"
        + title + "</title></programme>";
}

} // namespace

// The player for a screen reader and for a user with only a keyboard: every control of every
// window has a name, the guide's cells, the gauge and the status line say what they show, and
// Tab goes through each window in reading order.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LoopbackHttpServer> m_directory;
    std::unique_ptr<PlayerFixture> m_fixture;
    std::unique_ptr<FakeScheduleClock> m_clock;
    std::unique_ptr<PlayerSchedule> m_schedule;
    qint64 m_now = 0;

    TForm1 &player() { return *m_fixture->player(); }

    GuideWindow &openGuide()
    {
        if (!QTest::qWaitFor([this] {
                player().application().guide().openWindow();
                return !player().application().guide().window()->grid().rows().isEmpty();
            }, 20000))
            qWarning("the guide was never read");
        return *player().application().guide().window();
    }

    QWidget *openWindow(const QString &which)
    {
        if (which == QLatin1String("player"))
            return &player();
        if (which == QLatin1String("playlist")) {
            player().butPlaylistClick();
            return &player().playlist();
        }
        if (which == QLatin1String("find stations")) {
            player().application().openFindStations();
            return player().application().findStationsWindow();
        }
        if (which == QLatin1String("guide"))
            return &openGuide();
        if (which == QLatin1String("what played")) {
            player().application().extras().showWhatPlayed();
            return player().application().extras().whatPlayedWindow();
        }
        if (which == QLatin1String("preferences")) {
            player().windowMenu().openPreferences();
            return player().windowMenu().preferencesWindow();
        }
        m_schedule = std::make_unique<PlayerSchedule>(ScheduleSetupOf(player().application(), *m_clock));
        m_schedule->start();
        m_schedule->openWindow();
        return m_schedule->window();
    }

private slots:
    void initTestCase()
    {
        // Qt tells screen readers anything only once one listens.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(hear);
        InstallWindowAccessibility();
    }

    void init()
    {
        m_now = QDateTime::currentSecsSinceEpoch() / 60 * 60;
        // The directories answer nothing from here: no search leaves this machine.
        m_directory = std::make_unique<LoopbackHttpServer>();
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Other Radio", "http://127.0.0.1:9/other"}});
        m_fixture->dir.write(QStringLiteral("guide.xml"),
                             "<?xml version=\"1.0\"?><tv><channel id=\"g\"><display-name>Guide TV</display-name></channel>"
                                 + programme(m_now - 600, m_now + 600, "Evening News")
                                 + programme(m_now + 600, m_now + 1800, "Late Film") + "</tv>");
        TForm1 *started = m_fixture->start("GuideSources=" + m_fixture->dir.filePath(QStringLiteral("guide.xml")).toUtf8()
                                           + "\r\nRadioDirectory=" + m_directory->url("") + "\r\nTvDirectory="
                                           + m_directory->url("/tv") + "\r\n");
        QVERIFY(started->application().library().favourites().add({"Guide TV", GuideLink, {}}));
        m_clock = std::make_unique<FakeScheduleClock>(m_now);
        heard.clear();
    }

    void cleanup()
    {
        m_schedule.reset();
        m_fixture.reset();
        m_clock.reset();
        m_directory.reset();
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"player", "playlist", "find stations", "guide", "what played", "preferences", "scheduled"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void everyControlHasAName()
    {
        QFETCH(QString, window);
        QWidget *opened = openWindow(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QStringList unnamed = unnamedControls(*opened);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name: ") + unnamed.join(QStringLiteral(", "))));
    }

    void everyWindowIsAnnouncedAsOne_data() { everyControlHasAName_data(); }

    // A screen reader names the window that comes up only when it is told it is a window.
    void everyWindowIsAnnouncedAsOne()
    {
        QFETCH(QString, window);
        QWidget *opened = openWindow(window);
        QVERIFY(opened);
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(opened);
        QVERIFY2(shown->role() == QAccessible::Window || shown->role() == QAccessible::Dialog,
                 qPrintable(QStringLiteral("role %1").arg(int(shown->role()))));
        QVERIFY(!shown->text(QAccessible::Name).isEmpty());
    }

    void tabFollowsTheReadingOrder_data() { everyControlHasAName_data(); }

    void tabFollowsTheReadingOrder()
    {
        QFETCH(QString, window);
        QWidget *opened = openWindow(window);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        const QList<QWidget *> walked = tabWalk(*opened);
        QVERIFY(walked.size() > 1);
        const QString wrong = outOfReadingOrder(*opened, walked);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void focusIsVisible_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *control : {"butPrev", "butPlay", "butStop", "butNext", "butVol", "Volume"})
            QTest::newRow(control) << QString::fromLatin1(control);
    }

    // A control reached with Tab looks otherwise than when Tab has gone on past it. PLAY has
    // the focus from the start, unmarked: it is reached with Tab round the window.
    void focusIsVisible()
    {
        QFETCH(QString, control);
        auto *reached = player().findChild<QWidget *>(control);
        QVERIFY(reached);
        int step = 0;
        do
            QVERIFY(PressInWindow(&player(), QKeySequence(Qt::Key_Tab)));
        while (player().focusWidget() != reached && ++step < 30);
        QCOMPARE(player().focusWidget(), reached);
        const QImage focused = reached->grab().toImage();
        QVERIFY(PressInWindow(&player(), QKeySequence(Qt::Key_Tab)));
        QVERIFY(player().focusWidget() != reached);
        QVERIFY(reached->grab().toImage() != focused);
    }

    // Keys alone in the guide: Tab from the search box into the table, Right to the next
    // programme, Enter plays the channel.
    void guideWorksFromTheKeyboard()
    {
        GuideWindow &window = openGuide();
        window.findChild<QLineEdit *>(QStringLiteral("GuideSearch"))->setFocus(Qt::TabFocusReason);
        QVERIFY(PressInWindow(&window, QKeySequence(Qt::Key_Tab)));
        QCOMPARE(window.focusWidget(), &window.grid());
        QVERIFY(PressInWindow(&window, QKeySequence(Qt::Key_Return)));
        QCOMPARE(player().session().current().link, GuideLink);
    }

    // Keys alone in the preferences: Tab to a box, Space ticks it, Enter keeps it.
    void preferencesWorkFromTheKeyboard()
    {
        QWidget &window = *openWindow(QStringLiteral("preferences"));
        auto *notify = window.findChild<QCheckBox *>(QStringLiteral("Notify"));
        const bool wasOn = notify->isChecked();
        for (int step = 0; step < 20 && window.focusWidget() != notify; ++step)
            QVERIFY(PressInWindow(&window, QKeySequence(Qt::Key_Tab)));
        QCOMPARE(window.focusWidget(), notify);
        QVERIFY(PressInWindow(&window, QKeySequence(Qt::Key_Space)));
        QCOMPARE(notify->isChecked(), !wasOn);
        QVERIFY(PressInWindow(&window, QKeySequence(Qt::Key_Return)));
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(player().application().settings().isOn(Notify), !wasOn);
    }

    // Each programme is a cell that reads "Channel, programme, times"; the one selected is the
    // table's focus, and moving to the next is heard as a focus on it.
    void guideCellsSayChannelProgrammeAndTimes()
    {
        GuideGrid &grid = openGuide().grid();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), 2);
        const auto clock = [](qint64 utc) { return QDateTime::fromSecsSinceEpoch(utc).toString(QStringLiteral("HH:mm")); };
        const QString news = QStringLiteral("Guide TV, Evening News, %1 to %2").arg(clock(m_now - 600), clock(m_now + 600));
        const QString film = QStringLiteral("Guide TV, Late Film, %1 to %2").arg(clock(m_now + 600), clock(m_now + 1800));
        QCOMPARE(table->child(0)->text(QAccessible::Name), news);
        QCOMPARE(table->child(1)->text(QAccessible::Name), film);
        QCOMPARE(table->child(1)->role(), QAccessible::Cell);
        QCOMPARE(table->focusChild()->text(QAccessible::Name), news);
        QVERIFY(table->focusChild()->state().selected);
        QCOMPARE(table->indexOfChild(table->child(1)), 1);
        QCOMPARE(table->child(0)->parent(), table);

        heard.clear();
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(table->focusChild()->text(QAccessible::Name), film);
        const auto toCell = std::find_if(heard.cbegin(), heard.cend(), [&grid](const HeardEvent &event) {
            return event.object == &grid && (event.type == QAccessible::Focus || event.type == QAccessible::Selection);
        });
        QVERIFY(toCell != heard.cend());
        QCOMPARE(toCell->child, 1);
    }

    // Coming back into the guide, a screen reader hears the programme selected, not only the table.
    void guideSaysTheSelectedProgrammeWhenFocused()
    {
        GuideGrid &grid = openGuide().grid();
        QVERIFY(QTest::qWaitForWindowActive(grid.window()));
        grid.clearFocus();
        heard.clear();
        grid.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [&grid](const HeardEvent &event) {
            return event.object == &grid && event.type == QAccessible::Focus && event.child == 0;
        }));
    }

    // The gauge is a slider with its range; a key that moves it is heard with the new value,
    // and a screen reader setting the value sets the volume.
    void gaugeReportsItsValue()
    {
        VolumeGauge &gauge = player().volumeGauge();
        QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(&gauge);
        QCOMPARE(slider->role(), QAccessible::Slider);
        QAccessibleValueInterface *value = slider->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->currentValue().toInt(), gauge.progress());

        gauge.setProgress(50);
        heard.clear();
        QTest::keyClick(&gauge, Qt::Key_Left);
        QCOMPARE(value->currentValue().toInt(), 45);
        QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("45"));
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.at(0).object, &gauge);
        QCOMPARE(heard.at(0).type, QAccessible::ValueChanged);
        QCOMPARE(heard.at(0).value.toInt(), 45);

        value->setCurrentValue(70);
        QCOMPARE(gauge.progress(), 70);
    }

    // The status line is the window's status bar, whose name is its text: each new text is
    // heard as a change of its name.
    void statusLineChangesAreHeard()
    {
        auto *status = player().findChild<QLabel *>(QStringLiteral("Status"));
        QVERIFY(status);
        QCOMPARE(QAccessible::queryAccessibleInterface(status)->role(), QAccessible::StatusBar);
        heard.clear();
        player().setStatusText(QStringLiteral("  Status: Connecting..."));
        const auto changed = std::find_if(heard.cbegin(), heard.cend(), [status](const HeardEvent &event) {
            return event.object == status && event.type == QAccessible::NameChanged;
        });
        QVERIFY(changed != heard.cend());
        QCOMPARE(accessibleName(status), QStringLiteral("  Status: Connecting..."));
    }

    // A picture button is a button that a screen reader can press: pressing the sound
    // button turns the sound off as a click does.
    void pictureButtonsArePressable()
    {
        QAccessibleInterface *sound = QAccessible::queryAccessibleInterface(player().findChild<QWidget *>(QStringLiteral("butVol")));
        QVERIFY(sound);
        QCOMPARE(sound->role(), QAccessible::Button);
        QAccessibleActionInterface *actions = sound->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(player().isSoundOn());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!player().isSoundOn());
    }
};

// The player's windows on a desktop with a screen reader's bus: a session bus of the test's
// own with the accessibility bus's launcher on it, and Qt told to speak on it though no
// screen reader says it listens.
int main(int argc, char **argv)
{
    PrivateSessionBus session;
    qputenv("DBUS_SESSION_BUS_ADDRESS", session.address());
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QProcess accessibilityBus;
    accessibilityBus.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    int failed = 0;
    {
        QApplication application(argc, argv);
        TestAccessibility test;
        failed = QTest::qExec(&test, argc, argv);
    }
    accessibilityBus.terminate();
    accessibilityBus.waitForFinished();
    return failed;
}
#include "test_accessibility.moc"
