/*
 * Each test adds favourites with names full of line breaks, zero bytes and other controls, then
 * checks the favourites files directly. init writes a radio catalogue and one favourite, "First",
 * and starts the player. addThrough takes the name and link in by one of four routes, and a plain
 * dropped link follows it. restartPlayer then makes the files on disk the only thing that carries
 * over. The last test skips every route and hands a line feed straight to the list, which must
 * refuse it and leave both files byte for byte as they were.
 */
#include "CatalogueFiles.h"
#include "LinkCodec.h"
#include "PlayerFixture.h"
#include "StationDialog.h"
#include "StationList.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

enum class WayIn { Import, Drop, Dialog, PlayedFromOutside };

} // namespace

// Lets QTest::addColumn<WayIn> and QFETCH store the route in a data row.
Q_DECLARE_METATYPE(WayIn)

// Names that a careless or hostile source fills with line breaks, zero bytes and other
// controls, through every way into the favourites. Whatever comes in, the favourites files
// stay whole and paired: as many names as links, each name with its own link, also after the
// next start.
class TestHostileNames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // Dropping the player first means the next start reads back only what the last one wrote.
    void restartPlayer()
    {
        fixture->drop();
        fixture->start();
    }

    // Runs one route to completion, so a following addThrough sees its entry already in the list.
    void addThrough(WayIn way, const QByteArray &name, const QByteArray &link)
    {
        switch (way) {
        case WayIn::Import:
            // The name is pasted into the XML unescaped, so a character reference such as &#10;
            // reaches the importer's XML parser exactly as written.
            fixture->dir.write(QStringLiteral("hostile.xspf"), "<playlist><trackList><track><title>" + name + "</title><location>"
                                                           + link + "</location></track></trackList></playlist>");
            fixture->player()->application().library().favourites().importPlaylistFile(fixture->dir.filePath(QStringLiteral("hostile.xspf")));
            return;
        case WayIn::Drop:
            fixture->player()->application().library().favourites().importDropped({link});
            return;
        case WayIn::Dialog:
            // The timer is queued before the click, so it fires once the modal dialog is up and
            // its event loop is turning; it fills both fields and accepts. A QVERIFY failure here
            // leaves only the lambda.
            QTimer::singleShot(0, this, [=] {
                auto *dialog = qobject_cast<StationDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->nameEdit().setText(QString::fromUtf8(name));
                dialog->linkEdit().setText(QString::fromUtf8(link));
                dialog->accept();
            });
            fixture->player()->playlist().AddStationClick();
            return;
        case WayIn::PlayedFromOutside:
            // The link is opened as if handed over from outside, with its title, and the
            // favourites button then adds the playing station.
            fixture->player()->application().openFromOutside(link, name);
            fixture->player()->butAddtoFavClick();
            // The save is checked so the files hold the entry before the restart.
            QVERIFY(fixture->player()->application().library().favourites().save());
            return;
        }
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"}});
        // With this one favourite in place, the hostile entry lands at index 1 and the later drop
        // at index 2, three in all.
        fixture->dir.writeCategory(FavouritesCategory, {{"First", "http://127.0.0.1:8000/first"}});
        fixture->start();
    }

    void cleanup() { fixture.reset(); }

    void favouritesStayWholeAndPaired_data()
    {
        QTest::addColumn<WayIn>("way");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("storedName");
        QTest::addColumn<QByteArray>("storedLink");

        const QByteArray link("http://127.0.0.1:8000/evil");
        QTest::newRow("import, escaped line feed") << WayIn::Import << QByteArray("Evil&#10;Injected Name") << link
                                                   << QByteArray("Evil Injected Name") << link;
        QTest::newRow("import, escaped carriage return") << WayIn::Import << QByteArray("Evil&#13;Name") << link
                                                         << QByteArray("Evil Name") << link;
        // With no name given, the stored name comes from the file name: "a%0Ab.mp3" is decoded,
        // its line feed becomes a blank, and "a b.mp3" is stored, while the link keeps its percent
        // encoding.
        QTest::newRow("import, percent-encoded line feed in a file name")
            << WayIn::Import << QByteArray() << QByteArray("file:///x/a%0Ab.mp3") << QByteArray("a b.mp3")
            << QByteArray("file:///x/a%0Ab.mp3");
        QTest::newRow("drop, percent-encoded line feed in a file name")
            << WayIn::Drop << QByteArray() << QByteArray("file:///x/a%0Ab.mp3") << QByteArray("a b.mp3")
            << QByteArray("file:///x/a%0Ab.mp3");
        QTest::newRow("drop, percent-encoded zero in a file name")
            << WayIn::Drop << QByteArray() << QByteArray("file:///x/a%00b.mp3") << QByteArray("a b.mp3")
            << QByteArray("file:///x/a%00b.mp3");
        QTest::newRow("dialog, control characters") << WayIn::Dialog << QByteArray("Evil\x01Name\x7f") << link
                                                    << QByteArray("Evil Name") << link;
        QTest::newRow("dialog, line separator") << WayIn::Dialog << QByteArray("Evil\xe2\x80\xa8Name") << link
                                                << QByteArray("Evil Name") << link;
        QTest::newRow("played from outside, line feed in its title")
            << WayIn::PlayedFromOutside << QByteArray("Evil\nInjected Name") << link << QByteArray("Evil Injected Name")
            << link;
        QTest::newRow("played from outside, zero byte in its title")
            << WayIn::PlayedFromOutside << QByteArray("Evil\0Name", 9) << link << QByteArray("Evil Name") << link;
    }

    void favouritesStayWholeAndPaired()
    {
        QFETCH(WayIn, way);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, storedName);
        QFETCH(QByteArray, storedLink);

        addThrough(way, name, link);
        // A favourite added after it must keep its own link.
        addThrough(WayIn::Drop, {}, "http://127.0.0.2:8000/after");
        restartPlayer();

        StationList read;
        // The files are read on their own, apart from the running player, so the check covers what
        // is stored rather than what is in memory.
        ReadFavouriteFiles(fixture->dir.path(), read);
        QCOMPARE(read.names().size(), 3);
        QCOMPARE(read.links().size(), 3);
        QCOMPARE(read.name(1), storedName);
        // The stored link passes through DecodeStoredLink before it is compared with the link that
        // came in.
        QCOMPARE(DecodeStoredLink(read.link(1).value_or(QByteArray())), storedLink);
        // A dropped link with no name is named after its host.
        QCOMPARE(read.name(2), QByteArray("127.0.0.2"));
        QCOMPARE(DecodeStoredLink(read.link(2).value_or(QByteArray())), QByteArray("http://127.0.0.2:8000/after"));
        // The player's own list after the restart must hold the same three entries.
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 3);
    }

    // Past every cleaning, the list itself refuses a value that would split its file.
    void aLineBreakThatReachesTheListIsRefused()
    {
        // Both files are read before the refused add, so the comparisons below catch any write at
        // all.
        const QByteArray names = fixture->dir.read(QStringLiteral("fav.dat"));
        const QByteArray links = fixture->dir.read(QStringLiteral("sys4.dat"));
        QVERIFY(!fixture->player()->application().library().favourites().add({"Evil\nName", "http://127.0.0.1:8000/evil", {}}));
        QCOMPARE(fixture->player()->statusText(),
                 QStringLiteral("  Status: A line break in the name or link: the favorites were not changed."));
        QCOMPARE(fixture->dir.read(QStringLiteral("fav.dat")), names);
        QCOMPARE(fixture->dir.read(QStringLiteral("sys4.dat")), links);
        // Only "First", written in init, remains.
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 1);
    }
};

QTEST_MAIN(TestHostileNames)
#include "test_hostile_names.moc"
