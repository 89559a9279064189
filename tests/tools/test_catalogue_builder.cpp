/*
 * Tests BuildCatalogue end to end: each test writes playlists in three formats to one temporary
 * folder, builds into another and reads the names and links files back. Catalogue holds both
 * folders and the default request, and decodedLinks turns a stored links file back into plain
 * links. The error cases check that a failed build leaves the output folder as it was.
 */
#include "CatalogueBuilder.h"
#include "LinkCodec.h"
#include "TempDataDir.h"

#include <QDir>
#include <QTest>

namespace {

// The second name holds a byte above 0x7F and its link a percent-escape; both are expected to come
// through unchanged.
const QByteArray TvPlaylist("#EXTM3U\n#EXTINF:-1,News One\nhttp://tv.example/one.m3u8\n"
                            "#EXTINF:-1,Caf\xe9 TV\nhttp://tv.example/caf%C3%A9.m3u8\n");
// The three inputs cover three formats: extended M3U, PLS and tab-separated name and link lines.
const QByteArray RadioPlaylist("[playlist]\nFile1=http://radio.example/a.mp3\nTitle1=Radio A\n");
const QByteArray CamsPlaylist("Harbour\thttp://cams.example/harbour.mjpg\n");

struct Catalogue {
    TempDataDir inputs;
    TempDataDir output;

    Catalogue()
    {
        inputs.write("tv.m3u", TvPlaylist);
        inputs.write("radio.pls", RadioPlaylist);
        inputs.write("cams.tsv", CamsPlaylist);
    }

    // Sources go TV, radio, cams in that order, which unreadableInputIsNamed relies on; no version
    // is given, so no version file is expected.
    CatalogueBuild request() const
    {
        return CatalogueBuild{{{TvCategory, inputs.filePath("tv.m3u")},
                               {RadioCategory, inputs.filePath("radio.pls")},
                               {CamsCategory, inputs.filePath("cams.tsv")}},
                              output.path(),
                              std::nullopt};
    }
};

// LineList::parse splits the file into lines and DecodeStoredLink undoes the storage encoding of
// each, so results compare against plain links.
QList<QByteArray> decodedLinks(const QByteArray &linksFile)
{
    QList<QByteArray> links;
    const LineList lines = LineList::parse(linksFile);
    for (qsizetype i = 0; i < lines.size(); ++i)
        links.append(DecodeStoredLink(lines.view(i)));
    return links;
}

} // namespace

class TestCatalogueBuilder : public QObject
{
    Q_OBJECT

private slots:
    void writesNamesAndEncodedLinksOfEachCategory()
    {
        Catalogue catalogue;
        // nullopt from BuildCatalogue means success; a failure comes back as a message.
        QCOMPARE(BuildCatalogue(catalogue.request()), std::nullopt);

        const TempDataDir &out = catalogue.output;
        QCOMPARE(out.read("tv.dat"), QByteArray("News One\r\nCaf\xe9 TV\r\n"));
        // The links are checked both decoded and as the exact encoded bytes, so a change in the
        // encoding or the order shows.
        QCOMPARE(decodedLinks(out.read("sys1.dat")),
                 (QList<QByteArray>{"http://tv.example/one.m3u8", "http://tv.example/caf%C3%A9.m3u8"}));
        QCOMPARE(out.read("sys1.dat"), EncodeLinkForStorage("http://tv.example/one.m3u8") + "\r\n"
                                           + EncodeLinkForStorage("http://tv.example/caf%C3%A9.m3u8") + "\r\n");
        QCOMPARE(out.read("radio.dat"), QByteArray("Radio A\r\n"));
        QCOMPARE(decodedLinks(out.read("sys2.dat")), QList<QByteArray>{"http://radio.example/a.mp3"});
        QCOMPARE(out.read("cams.dat"), QByteArray("Harbour\r\n"));
        QCOMPARE(decodedLinks(out.read("sys3.dat")), QList<QByteArray>{"http://cams.example/harbour.mjpg"});
        // With no favourites source and no version, neither favourites file nor the version file
        // may appear.
        QVERIFY(!out.exists("fav.dat"));
        QVERIFY(!out.exists("sys4.dat"));
        QVERIFY(!out.exists("quillomain.ver"));
    }

    void writesFavouritesAndTheVersionWhenGiven()
    {
        Catalogue catalogue;
        catalogue.inputs.write("fav.m3u", "#EXTM3U\n");
        CatalogueBuild request = catalogue.request();
        request.sources.append({FavouritesCategory, catalogue.inputs.filePath("fav.m3u")});
        // The version carries a high byte and a CRLF and must be written byte for byte.
        request.version = QByteArray("2024 \xe9\r\nsecond line");
        QCOMPARE(BuildCatalogue(request), std::nullopt);

        QVERIFY(catalogue.output.exists("fav.dat"));
        // An M3U holding only its header gives favourites files that exist but are empty.
        QCOMPARE(catalogue.output.read("fav.dat"), QByteArray());
        QCOMPARE(catalogue.output.read("sys4.dat"), QByteArray());
        QCOMPARE(catalogue.output.read("quillomain.ver"), QByteArray("2024 \xe9\r\nsecond line"));
    }

    void createsTheOutputDirectory()
    {
        Catalogue catalogue;
        CatalogueBuild request = catalogue.request();
        // The nested path does not exist yet, so the build must create it.
        request.outputDirectory = catalogue.output.filePath("nested/bin");
        QCOMPARE(BuildCatalogue(request), std::nullopt);
        QVERIFY(catalogue.output.exists("nested/bin/tv.dat"));
    }

    void replacesAFileOfAnotherLetterCase()
    {
        Catalogue catalogue;
        // After the build, the old name "TV.dat" must hold the new names and be the only entry
        // matching "tv.dat" in any case, so no second file of another case is added.
        catalogue.output.write("TV.dat", "old\r\n");
        QCOMPARE(BuildCatalogue(catalogue.request()), std::nullopt);
        QCOMPARE(catalogue.output.read("TV.dat"), QByteArray("News One\r\nCaf\xe9 TV\r\n"));
        QCOMPARE(QDir(catalogue.output.path()).entryList({"tv.dat"}, QDir::Files, QDir::IgnoreCase).size(), 1);
    }

    void inputErrorWritesNothing_data()
    {
        QTest::addColumn<QString>("brokenInput");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("where");

        // Each row breaks one input and gives the file and line the error must start with; here
        // the second line holds a bare CR inside a name.
        QTest::newRow("line break in a name") << "cams.tsv" << QByteArray("A\thttp://a\nB\rC\thttp://b\n")
                                              << "cams.tsv:2: ";
        // The explicit length 28 keeps the embedded zero byte and the rest of the line, which a
        // plain C string would cut off.
        QTest::newRow("zero byte in a link") << "radio.pls"
                                             << QByteArray("[playlist]\nFile1=http://a\0b\n", 28)
                                             << "radio.pls:2: ";
        QTest::newRow("entry without link") << "tv.m3u" << QByteArray("#EXTM3U\n#EXTINF:-1,A\n") << "tv.m3u:2: ";
    }

    void inputErrorWritesNothing()
    {
        QFETCH(QString, brokenInput);
        QFETCH(QByteArray, content);
        QFETCH(QString, where);

        Catalogue catalogue;
        catalogue.inputs.write(brokenInput, content);
        // An existing tv.dat and a version are set, so the checks can see that neither new names
        // nor a version file were written on error.
        catalogue.output.write("tv.dat", "old names\r\n");
        CatalogueBuild request = catalogue.request();
        request.version = QByteArray("new");

        const std::optional<QString> error = BuildCatalogue(request);
        QVERIFY(error);
        // The error must begin with the full path of the broken input and its line number.
        QVERIFY2(error->startsWith(catalogue.inputs.filePath(where)), qPrintable(*error));
        // Only the old tv.dat may remain, with its old content: an error in any input leaves every
        // output file untouched.
        QCOMPARE(QDir(catalogue.output.path()).entryList(QDir::Files), QStringList{"tv.dat"});
        QCOMPARE(catalogue.output.read("tv.dat"), QByteArray("old names\r\n"));
    }

    void unreadableInputIsNamed()
    {
        Catalogue catalogue;
        CatalogueBuild request = catalogue.request();
        // sources[1] is the radio entry from request(); a missing file there must give an error
        // naming its path, and the output folder must stay empty.
        request.sources[1].playlistPath = catalogue.inputs.filePath("absent.pls");
        const std::optional<QString> error = BuildCatalogue(request);
        QVERIFY(error);
        QVERIFY2(error->startsWith(catalogue.inputs.filePath("absent.pls") + ": cannot be read"), qPrintable(*error));
        QVERIFY(QDir(catalogue.output.path()).isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, as no widgets are needed.
QTEST_GUILESS_MAIN(TestCatalogueBuilder)
#include "test_catalogue_builder.moc"
