#include "CatalogueFiles.h"
#include "PlayerFixture.h"
#include "TfrmPlaylist.h"
#include "WindowManager.h"

#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QTest>

// Runs on a display of its own with a window manager that frames the windows (see the CMake
// file): the saved bounds include the frames, which a bare display does not draw.
namespace {

bool framed(const QWidget &window)
{
    return window.isVisible() && window.frameGeometry().size() != window.size();
}

QByteArray boundsKeys(const char *prefix, const QRect &r)
{
    QByteArray keys;
    const std::pair<const char *, int> values[] = {{"Top", r.y()}, {"Left", r.x()}, {"Width", r.width()},
                                                   {"Height", r.height()}};
    for (const auto &[key, value] : values)
        keys += prefix + QByteArray(key) + '=' + QByteArray::number(value) + "\r\n";
    return keys;
}

// A settings file as the player writes it, with nothing selected.
QByteArray settingsFile(const QRect &main, const QRect &list, bool playlistShown)
{
    return "[OPCJE]\r\nstretch=0\r\n" + boundsKeys("Main", main) + boundsKeys("List", list)
           + "Page=0\r\ntv=-1\r\nradio=-1\r\ncams=-1\r\nfav=-1\r\nrandom=0\r\nlist="
           + QByteArray::number(int(playlistShown)) + "\r\nNotify=0\r\nResumeLast=0\r\nLevelling=1\r\nPrefetch=0\r\n";
}

QByteArray xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(5000) ? xdotool.readAllStandardOutput().trimmed() : QByteArray();
}

// The window the window manager has made active.
WId activeWindow()
{
    return xdotool({QStringLiteral("getactivewindow")}).toULongLong();
}

// A click as the X server sees a user's, with its time: the window manager weighs a new
// window's claim to the front against it. Near the top left corner, which the playlist's
// default place leaves uncovered.
void clickAsAUser(const QWidget &widget)
{
    const QPoint at = widget.mapToGlobal(QPoint(std::min(10, widget.width() / 2), std::min(10, widget.height() / 2)));
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

} // namespace

class TestFramedWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // A player started as the program starts, once the window manager has framed it.
    TForm1 *startFramed()
    {
        TForm1 *player = fixture->start();
        if (!QTest::qWaitFor([player] { return framed(*player); }))
            qWarning("the window manager never framed the player window");
        return player;
    }

private slots:
    void initTestCase() { QVERIFY(WaitForWindowManager()); }

    void init() { fixture = std::make_unique<PlayerFixture>(); }

    void cleanup() { fixture.reset(); }

    void savedBoundsComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("firstSettings");
        QTest::addColumn<QRect>("mainBounds");
        QTest::addColumn<QRect>("listBounds");
        QTest::addColumn<QString>("playlist");  // shown at start, opened later or never shown

        const QRect defaultMain(172, 140, 480, 480);
        const QRect defaultList(383, 140, 269, 480);
        QTest::newRow("first start") << QByteArray() << defaultMain << defaultList << "opened later";
        QTest::newRow("first start, playlist never shown") << QByteArray() << defaultMain << defaultList
                                                           << "never shown";
        const QRect main(200, 100, 520, 540);
        const QRect list(800, 150, 300, 520);
        QTest::newRow("playlist shown at start") << settingsFile(main, list, true) << main << list << "shown";
        QTest::newRow("playlist opened later") << settingsFile(main, list, false) << main << list << "opened later";
        QTest::newRow("playlist never shown") << settingsFile(main, list, false) << main << list << "never shown";
        QTest::newRow("narrower than the minimum")
            << settingsFile(main.adjusted(0, 0, -220, 0), list, true) << main.adjusted(0, 0, -40, 0) << list
            << "shown";
        const QRect dockedRight(main.x() + main.width(), main.y(), 269, main.height());
        QTest::newRow("playlist docked on the right")
            << settingsFile(main, dockedRight, true) << main << dockedRight << "shown";
    }

    // The saved sizes are those of the whole windows, frames and title bars included, and
    // each start restores what the last one saved: windows that grew or moved by their frame
    // at every start would creep across the screen.
    void savedBoundsComeBackUnchanged()
    {
        QFETCH(QByteArray, firstSettings);
        QFETCH(QRect, mainBounds);
        QFETCH(QRect, listBounds);
        QFETCH(QString, playlist);
        const bool shownAtStart = playlist == QLatin1String("shown");
        const bool openedLater = playlist == QLatin1String("opened later");
        fixture->dir.writeCatalogue([](Category) { return StationRows{{"one", "link"}}; }, TempDataDir::Links::Plain);
        if (!firstSettings.isEmpty())
            fixture->dir.write(settingsFileName(), firstSettings);

        for (int start = 0; start < 3; ++start) {
            TForm1 *player = startFramed();
            QVERIFY(framed(*player));
            QTRY_COMPARE(player->frameGeometry(), mainBounds);
            if (openedLater)
                player->butPlaylistClick();
            if (shownAtStart || openedLater) {
                QTRY_VERIFY(framed(player->playlist()));
                QTRY_COMPARE(player->playlist().frameGeometry(), listBounds);
            }
            if (openedLater)
                player->butPlaylistClick();
            player->close();
            fixture->drop();
            QCOMPARE(fixture->dir.read(settingsFileName()), settingsFile(mainBounds, listBounds, shownAtStart));
        }
    }

    // At the first start the playlist's place lies under the player's: one click on PLAYLIST
    // brings it up above the player, where the user can use it.
    void playlistShownComesAbove()
    {
        TForm1 *player = startFramed();
        const auto *button = player->findChild<QWidget *>(QStringLiteral("butPlaylist"));
        QVERIFY(button);
        clickAsAUser(*player);
        QTRY_COMPARE(activeWindow(), player->winId());
        clickAsAUser(*button);
        QTRY_VERIFY(framed(player->playlist()));
        QTRY_COMPARE(activeWindow(), player->playlist().winId());

        clickAsAUser(*player);
        QTRY_COMPARE(activeWindow(), player->winId());
        clickAsAUser(*button);
        QTRY_VERIFY(!player->playlist().isVisible());
        clickAsAUser(*button);
        QTRY_COMPARE(activeWindow(), player->playlist().winId());
    }

    // The playing panel keeps 4 pixels from both sides and the status line spans the window.
    void bottomPanelFillsTheClientWidth()
    {
        TForm1 *player = startFramed();
        for (const int width : {480, 613}) {
            const QRect frame = player->frameGeometry();
            player->resize(width - (frame.width() - player->width()), player->height());
            QTRY_COMPARE(player->frameGeometry().width(), width);
            auto *playing = player->findChild<QLabel *>(QStringLiteral("Playing"));
            auto *status = player->findChild<QLabel *>(QStringLiteral("Status"));
            QCOMPARE(playing->geometry(), QRect(4, 4, player->width() - 8, 25));
            QCOMPARE(status->geometry(), QRect(0, 72, player->width(), 17));
        }
    }

    // The window manager's own way out of full screen (a key or a menu of its own) reaches
    // the player only as a new window state. On the way into full screen from a maximised
    // window it reports the states it passes through, which end nothing.
    void windowManagerEndingFullScreenBringsThePanelBack()
    {
        TForm1 *player = startFramed();
        auto *panel = player->findChild<QWidget *>(QStringLiteral("Panel1"));
        const QRect screen = player->screen()->geometry();
        player->showMaximized();
        // Maximised by the window manager, which may take the side borders away then.
        QTRY_VERIFY(player->geometry().width() >= player->screen()->availableGeometry().width() - 2);

        player->butFullScreenClick();
        QTRY_COMPARE(player->frameGeometry(), screen);
        QTest::qWait(200);
        QVERIFY(player->isFullScreen());
        QVERIFY(!panel->isVisible());
        QVERIFY(fixture->mediaPlayer().isFullScreen());

        player->windowHandle()->setWindowStates(Qt::WindowNoState);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!player->isFullScreen());
        QVERIFY(!fixture->mediaPlayer().isFullScreen());
        QTRY_VERIFY(player->isMaximized());
        QTRY_VERIFY(framed(*player));
    }

    // Only the video area goes full screen: the window's own bounds stay those it had.
    void closingInFullScreenSavesTheBoundsFromBefore()
    {
        TForm1 *player = startFramed();
        QTRY_COMPARE(player->frameGeometry(), QRect(172, 140, 480, 480));
        player->butFullScreenClick();
        QTRY_COMPARE(player->frameGeometry(), player->screen()->geometry());
        player->close();
        fixture->drop();
        QCOMPARE(fixture->dir.read(settingsFileName()), settingsFile({172, 140, 480, 480}, {383, 140, 269, 480}, false));
    }
};

QTEST_MAIN(TestFramedWindows)
#include "test_framed_windows.moc"
