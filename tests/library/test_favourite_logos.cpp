#include "FavouritesStore.h"
#include "TempDataDir.h"

#include <QTest>

namespace {

const QByteArray RadioLink("http://127.0.0.1:8000/radio");
const QByteArray LogoLink("http://127.0.0.1:8001/radio.png");

Station radioWithLogo()
{
    return {"Radio", RadioLink, {}, LogoLink};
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
};

void TestFavouriteLogos::logoIsKeptBesideTheOlderFiles()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    {
        FavouritesStore store(data.path());
        store.load();
        QVERIFY(store.add(radioWithLogo()));
    }
    // fav.dat and sys4.dat hold only the name and the link, as older versions read them.
    QVERIFY(!data.read(QStringLiteral("fav.dat")).contains("png"));
    QVERIFY(!data.read(QStringLiteral("sys4.dat")).contains("png"));

    FavouritesStore reopened(data.path());
    reopened.load();
    QCOMPARE(reopened.logoFor(RadioLink), LogoLink);
}

void TestFavouriteLogos::removedFavouriteTakesItsLogoAlong()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    FavouritesStore store(data.path());
    store.load();
    QVERIFY(store.add(radioWithLogo()));
    QVERIFY(store.remove(0));
    QVERIFY(!data.read(QString::fromLatin1(FavouriteLogosFile)).contains("radio.png"));

    QCOMPARE(store.undoRemove(), std::optional<int>(0));
    FavouritesStore reopened(data.path());
    reopened.load();
    QCOMPARE(reopened.logoFor(RadioLink), LogoLink);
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
    QVERIFY(data.read(QStringLiteral("favourites.m3u")).contains("tvg-logo=\"" + LogoLink + '"'));

    TempDataDir other;
    other.writeRadioCatalogue({});
    FavouritesStore importing(other.path());
    importing.load();
    QVERIFY(importing.importPlaylistFile(exported));
    QCOMPARE(importing.logoFor(RadioLink), LogoLink);
    FavouritesStore reopened(other.path());
    reopened.load();
    QCOMPARE(reopened.logoFor(RadioLink), LogoLink);
}

void TestFavouriteLogos::favouritesWithoutLogosMakeNoFile()
{
    TempDataDir data;
    data.writeRadioCatalogue({});
    FavouritesStore store(data.path());
    store.load();
    QVERIFY(store.add({"Plain", RadioLink, {}}));
    QVERIFY(!data.exists(QString::fromLatin1(FavouriteLogosFile)));
}

QTEST_GUILESS_MAIN(TestFavouriteLogos)
#include "test_favourite_logos.moc"
