/*
 * Checks that a favourite's logo link is kept in a side file apart from fav.dat and sys4.dat. The
 * tests check that the logo survives a reopen, leaves the disk when the favourite is removed, and
 * is written back when the removal is undone. They also check that it travels out and back in
 * through an M3U export as a tvg-logo attribute, and that no logo file appears while no favourite
 * has a logo. Each test seeds a fresh data directory with an empty radio catalogue before opening
 * a store on it.
 */
#include "FavouriteSideFiles.h"
#include "FavouritesStore.h"
#include "TempDataDir.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The stream link is also the key that find() looks a favourite up by, so every logo check goes
// through it.
const QByteArray RadioLink("http://127.0.0.1:8000/radio");
const QByteArray LogoLink("http://127.0.0.1:8001/radio.png");

// Taken from FavouriteFactFileName rather than spelled out, so the checks read the same file name
// that function gives.
const QString LogosFile = FavouriteFactFileName(FavouriteFact::Logo);

Station radioWithLogo()
{
    // The third member, the request, stays empty; the fourth is the logo.
    return {"Radio", RadioLink, {}, LogoLink};
}

QByteArray logoOf(const FavouritesStore &store, const QByteArray &link)
{
    // A link with no favourite yields a default Station, whose logo is empty, so a miss fails the
    // comparison instead of dereferencing an empty optional.
    return store.find(link).value_or(Station()).logo;
}

} // namespace

class TestFavouriteLogos : public QObject
{
    Q_OBJECT

private slots:
    void logoIsKeptBesideTheOlderFiles();
    void removedFavouriteTakesItsLogoAlong();
    void exportedM3uCarriesTheLogoBack();
    void favouritesWithoutLogosMakeNoFile();
    void importedIcyEntryKeepsItsLogo();
};

void TestFavouriteLogos::logoIsKeptBesideTheOlderFiles()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    {
        // The inner scope destroys this store before a second one opens the same folder, so the
        // reopened store sees only what reached the disk.
        FavouritesStore store(data.path());
        store.load();
        QVERIFY(store.add(radioWithLogo()));
    }
    // fav.dat and sys4.dat hold only the name and the link, as older versions read them.
    QVERIFY(!data.read(QStringLiteral("fav.dat")).contains("png"));
    QVERIFY(!data.read(QStringLiteral("sys4.dat")).contains("png"));

    FavouritesStore reopened(data.path());
    reopened.load();
    // The logo can only have come from the side file, since the two older files were just shown
    // not to hold it.
    QCOMPARE(logoOf(reopened, RadioLink), LogoLink);
}

void TestFavouriteLogos::removedFavouriteTakesItsLogoAlong()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    FavouritesStore store(data.path());
    store.load();
    QVERIFY(store.add(radioWithLogo()));
    QVERIFY(store.remove(0));
    // The removal is written at once: the logo's line leaves the side file even though undo can
    // still bring the favourite back.
    QVERIFY(!data.read(LogosFile).contains("radio.png"));

    // undoRemove gives the row the favourite returned to, here 0; the reopen below shows that its
    // logo was written to disk again, not only restored in memory.
    QCOMPARE(store.undoRemove(), std::optional<int>(0));
    FavouritesStore reopened(data.path());
    reopened.load();
    QCOMPARE(logoOf(reopened, RadioLink), LogoLink);
}

void TestFavouriteLogos::exportedM3uCarriesTheLogoBack()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    FavouritesStore store(data.path());
    store.load();
    QVERIFY(store.add(radioWithLogo()));
    const QString exported = data.filePath(QStringLiteral("favourites.m3u"));
    QVERIFY(store.exportTo(exported));
    // The export writes the logo as a quoted tvg-logo attribute, the form the import below reads
    // back.
    QVERIFY(data.read(QStringLiteral("favourites.m3u")).contains("tvg-logo=\"" + LogoLink + '"'));

    // A second, empty data directory, so the import adds a new favourite instead of finding one
    // already there.
    TempDataDir other;
    other.writeRadioCatalogue({});
    FavouritesStore importing(other.path());
    importing.load();
    QVERIFY(importing.importPlaylistFile(exported));
    QCOMPARE(logoOf(importing, RadioLink), LogoLink);
    FavouritesStore reopened(other.path());
    reopened.load();
    QCOMPARE(logoOf(reopened, RadioLink), LogoLink);
}

void TestFavouriteLogos::favouritesWithoutLogosMakeNoFile()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    FavouritesStore store(data.path());
    store.load();
    // A Station with three members has no logo.
    QVERIFY(store.add({"Plain", RadioLink, {}}));
    // With no logo among the favourites, no logo file is made at all, not even an empty one.
    QVERIFY(!data.exists(LogosFile));
}

// An icy:// entry becomes a favourite of its http:// link: its logo is kept under that link.
void TestFavouriteLogos::importedIcyEntryKeepsItsLogo()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    QTemporaryDir outside;
    QFile list(outside.filePath(QStringLiteral("icy.m3u")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("#EXTM3U\n#EXTINF:-1 tvg-logo=\"" + LogoLink + "\",Radio\nicy://127.0.0.1:8000/radio\n");
    list.close();
    {
        FavouritesStore store(data.path());
        store.load();
        QVERIFY(store.importPlaylistFile(list.fileName()));
        QCOMPARE(logoOf(store, RadioLink), LogoLink);
    }
    FavouritesStore reopened(data.path());
    reopened.load();
    QCOMPARE(logoOf(reopened, RadioLink), LogoLink);
}

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestFavouriteLogos)
#include "test_favourite_logos.moc"
