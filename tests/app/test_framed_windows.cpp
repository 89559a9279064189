#include "CatalogueFiles.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "TForm1.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"
#include "WindowManager.h"

#include <QTest>

// Runs on a display of its own with a window manager that frames the windows (see the CMake
// file): the saved bounds include the frames, which a bare display does not draw.
namespace {

bool framed(const QWidget &window)
{
    return window.isVisible() && window.frameGeometry().size() != window.size();
}

} // namespace

class TestFramedWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(WaitForWindowManager()); }

    void savedBoundsComeBackUnchanged_data()
    {
        QTest::addColumn<bool>("playlistShown");
        QTest::newRow("playlist shown at start") << true;
        QTest::newRow("playlist opened later") << false;
    }

    // Each start restores the bounds that the last one saved: windows that grew or moved by
    // their frame at every start would creep across the screen.
    void savedBoundsComeBackUnchanged()
    {
        QFETCH(bool, playlistShown);
        const QRect mainBounds(200, 100, 520, 540);
        const QRect listBounds(800, 150, 300, 520);
        TempDataDir dir;
        for (const CategoryFiles &files : CatalogueFileNames) {
            dir.write(files.names, "one\r\n");
            dir.write(files.links, "link\r\n");
        }
        const auto bounds = [](const char *prefix, const QRect &r) {
            return QByteArray(prefix) + "Top=" + QByteArray::number(r.y()) + "\r\n" + prefix
                   + "Left=" + QByteArray::number(r.x()) + "\r\n" + prefix + "Width=" + QByteArray::number(r.width())
                   + "\r\n" + prefix + "Height=" + QByteArray::number(r.height()) + "\r\n";
        };
        const QByteArray settings = "[OPCJE]\r\nstretch=0\r\n" + bounds("Main", mainBounds) + bounds("List", listBounds)
                                    + "Page=0\r\ntv=-1\r\nradio=-1\r\ncams=-1\r\nfav=-1\r\nrandom=0\r\nlist="
                                    + QByteArray::number(int(playlistShown)) + "\r\n";
        dir.write(settingsFileName(), settings);

        RecordingDialogs dialogs;
        PlayerTestSetup engines;
        for (int start = 0; start < 2; ++start) {
            TForm1 *player = startPlayer(engines, dir.path(), dialogs);
            QVERIFY(player->isFirstActivationDone());
            if (!playlistShown)
                player->butPlaylistClick();
            QTRY_VERIFY(framed(*player) && framed(player->playlist()));
            QTRY_COMPARE(player->frameGeometry(), mainBounds);
            QTRY_COMPARE(player->playlist().frameGeometry(), listBounds);
            if (!playlistShown)
                player->butPlaylistClick();
            player->close();
            delete player;
            QCOMPARE(dir.read(settingsFileName()), settings);
        }
    }
};

QTEST_MAIN(TestFramedWindows)
#include "test_framed_windows.moc"
