/*
 * Tests the catalogue list files, from the line rule of LineList up to loading every category and
 * saving favourites. Reading splits on CR LF, LF or CR and stops at the first zero byte; writing
 * ends every item with CR LF. File reads are refused over a byte bound or a line bound, and a
 * failed write leaves the old file in place. Each test works in its own TempDataDir, and
 * writeFullCatalogue gives every category two stations whose names and links are built from the
 * file name, so counts and values can be checked per category. A FileSizeLimit held in a scope
 * makes writes past its byte count fail.
 */
#include "CatalogueFiles.h"
#include "DataDirectory.h"
#include "DisplayText.h"
#include "FileFaults.h"
#include "ListFile.h"
#include "StationList.h"
#include "StationName.h"
#include "TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTest>


namespace {

// Copies the entries into a QList so QCOMPARE can compare them and print any difference.
QList<QByteArray> items(const LineList &lines)
{
    QList<QByteArray> result;
    for (qsizetype i = 0; i < lines.size(); ++i)
        result.append(lines.at(i));
    return result;
}

// Fills every catalogue file of a data directory with two stations per category.
void writeFullCatalogue(const TempDataDir &dir)
{
    for (const CategoryFiles &files : CatalogueFileNames) {
        // The names file without its last four characters, so "radio.dat" gives "radio" and the
        // stations "radio one" and "radio two", with links "radio-link-1" and "radio-link-2".
        const QByteArray stem = QByteArray(files.names).chopped(4);
        dir.write(files.names, stem + " one\r\n" + stem + " two\r\n");
        dir.write(files.links, stem + "-link-1\r\n" + stem + "-link-2\r\n");
    }
}

// The four lists in category order, tv, radio, cams and favourites; all() hands out pointers in
// that order, which the load tests index by category.
struct Lists {
    StationList tv, radio, cams, favourites;
    StationLists all() { return {&tv, &radio, &cams, &favourites}; }
};

} // namespace

class TestListFiles : public QObject
{
    Q_OBJECT

private slots:
    void readingRule_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("expected");

        const QList<QByteArray> ab{"a", "b"};
        // CR LF, lone LF and lone CR each end a line, and a final break is optional.
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ab;
        QTest::newRow("LF only") << QByteArray("a\nb\n") << ab;
        QTest::newRow("CR only") << QByteArray("a\rb\r") << ab;
        QTest::newRow("no final break") << QByteArray("a\r\nb") << ab;
        QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd") << QList<QByteArray>{"a", "b", "c", "d"};
        // LF followed by CR is two breaks, since only CR then LF forms a pair, so an empty line
        // appears between "a" and "b".
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("empty line in the middle") << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
        // A lone break is one empty line, while an empty file has no lines at all.
        QTest::newRow("lone break") << QByteArray("\r\n") << QList<QByteArray>{""};
        // The first zero byte ends the text: "b\0c" keeps "b", and every later line is lost; a
        // zero byte at the start leaves nothing.
        QTest::newRow("zero byte cuts") << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QList<QByteArray>{"a", "b"};
        QTest::newRow("zero byte first") << QByteArray("\0a\r\n", 4) << QList<QByteArray>{};
        QTest::newRow("blanks kept") << QByteArray(" a \t\r\n") << QList<QByteArray>{" a \t"};
        QTest::newRow("high bytes kept") << QByteArray("Caf\xe9\r\nZ\xc3\xbcrich\r\n")
                                         << QList<QByteArray>{"Caf\xe9", "Z\xc3\xbcrich"};
    }

    void readingRule()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, expected);
        QCOMPARE(items(LineList::parse(text)), expected);
    }

    void writingRuleEndsEveryItemWithCrLf()
    {
        // Every item gets CR LF, the last one included, so "c" gains a break; an empty list writes
        // no bytes.
        QCOMPARE(LineList::parse("a\nb\rc").serialize(), QByteArray("a\r\nb\r\nc\r\n"));
        QCOMPARE(LineList::parse("").serialize(), QByteArray());
        QCOMPARE(LineList::parse("\n\n").serialize(), QByteArray("\r\n\r\n"));
    }

    void editsKeepEveryOtherItem()
    {
        LineList lines = LineList::parse("a\r\nb\r\nc\r\n");
        lines.removeAt(1);
        lines.append("d");
        lines.insert(0, "z");
        // The list at this point is z, a, c, d; appending its own first item must still store a
        // correct copy of "z".
        lines.append(lines.view(0));  // an item of the list itself
        QCOMPARE(items(lines), (QList<QByteArray>{"z", "a", "c", "d", "z"}));
        QCOMPARE(lines.serialize(), QByteArray("z\r\na\r\nc\r\nd\r\nz\r\n"));
    }

    void fileRoundTripIsByteForByte()
    {
        TempDataDir dir;
        // Windows-1252 bytes, UTF-8 bytes and an empty line must all survive a read and a write
        // unchanged.
        const QByteArray text("Radio \xe9t\xe9\r\n\r\nZ\xc3\xbcrich FM\r\n");
        dir.write("fav.dat", text);
        const std::optional<LineList> lines = ReadListFile(dir.filePath("fav.dat"));
        QVERIFY(lines);
        QVERIFY(WriteListFile(dir.filePath("copy.dat"), *lines));
        QCOMPARE(dir.read("copy.dat"), text);
    }

    // A damaged or hostile file larger than any catalogue is refused before anything is
    // allocated for it, as a missing file is; one at the bound is read.
    void oversizedFileIsRefused()
    {
        TempDataDir dir;
        writeFullCatalogue(dir);
        QFile huge(dir.filePath("sys2.dat"));
        // One byte past the bound is refused exactly as a missing file is, so loading the
        // catalogue fails and the radio list stays empty.
        QVERIFY(huge.resize(MaxListFileBytes + 1));  // sparse: no disk space taken
        QVERIFY(!ReadListFile(huge.fileName()));
        Lists lists;
        QVERIFY(!LoadCatalogueFiles(dir.path(), lists.all()));
        QCOMPARE(lists.radio.count(), 0);

        // At exactly the bound the file is read; the zero bytes after the text end it under the
        // zero-byte rule, leaving two lines.
        QVERIFY(huge.resize(MaxListFileBytes));
        const std::optional<LineList> atTheBound = ReadListFile(huge.fileName());
        QVERIFY(atTheBound);
        QCOMPARE(atTheBound->size(), 2);  // its two stations, then zero bytes that end the text
    }

    // Within the byte bound, a file of nothing but line breaks would need an index of eight
    // bytes a line: one with more lines than the bound is refused as an oversized file is.
    // CR LF ends one line, so a file of as many CR LF pairs is at the bound and is read.
    void tooManyLinesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<qsizetype>("lines");
        QTest::addColumn<bool>("read");
        // LF or lone CR repeated one more time than the bound gives one line too many, and the
        // file is refused.
        QTest::newRow("LF, one line over") << QByteArray("\n") << MaxListFileLines + 1 << false;
        QTest::newRow("lone CR, one line over") << QByteArray("\r") << MaxListFileLines + 1 << false;
        // CR LF pairs form one line each, so the bound's worth of pairs, twice as many bytes, is
        // still read.
        QTest::newRow("CR LF, at the bound") << QByteArray("\r\n") << MaxListFileLines << true;
    }

    void tooManyLinesAreRefused()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(qsizetype, lines);
        QFETCH(bool, read);
        TempDataDir dir;
        const QByteArray text = lineEnd.repeated(lines);
        dir.write("sys2.dat", text);
        QCOMPARE(ReadListFile(dir.filePath("sys2.dat")).has_value(), read);
        // countLines must agree with the row's line count, confirming each CR LF counts once.
        QCOMPARE(LineList::countLines(text), lines);
    }

    void missingFileReadsAsNothing()
    {
        TempDataDir dir;
        QVERIFY(!ReadListFile(dir.filePath("absent.dat")));
    }

    void failedWriteKeepsTheOldFile()
    {
        TempDataDir dir;
        dir.write("fav.dat", "old\r\n");
        bool written;
        {
            // The limit sits in a block so it is lifted before the checks; the 200-byte line plus
            // CR LF cannot be written within 16 bytes.
            const FileSizeLimit fullDisk(16);
            written = WriteListFile(dir.filePath("fav.dat"), LineList::parse(QByteArray(200, 'x')));
        }
        QVERIFY(!written);
        QCOMPARE(dir.read("fav.dat"), QByteArray("old\r\n"));
        // The old content stays and no other file is left beside it in the directory.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"fav.dat"});
    }

    void dataFileIsFoundInAnyLetterCase()
    {
        TempDataDir dir;
        dir.write("Fav.dat", "x\r\n");
        // An existing file is found whatever its letter case and returned in its own spelling; a
        // missing one gets the spelling asked for.
        QCOMPARE(DataFilePath(dir.path(), "fav.dat"), dir.filePath("Fav.dat"));
        QCOMPARE(DataFilePath(dir.path(), "sys4.dat"), dir.filePath("sys4.dat"));
    }

    void displayTextReadsUtf8AndWindows1252_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // Valid UTF-8 is shown as UTF-8; other text is read as Windows-1252, where 0x80 is the
        // euro sign.
        QTest::newRow("utf-8") << QByteArray("Z\xc3\xbcrich") << QStringLiteral("Z\u00fcrich");
        QTest::newRow("windows-1252") << QByteArray("Caf\xe9 \x80") << QStringLiteral("Caf\u00e9 \u20ac");
        QTest::newRow("plain") << QByteArray("plain") << QStringLiteral("plain");
        // 0x81, 0x8d, 0x8f, 0x90 and 0x9d have no Windows-1252 character and show as U+FFFD, while
        // 0xe9 in the same text still shows as é.
        QTest::newRow("the five unassigned bytes") << QByteArray("a\x81" "b\x8d" "c\x8f" "d\x90" "e\x9d" "f\xe9")
                                                  << QStringLiteral("a\ufffdb\ufffdc\ufffdd\ufffde\ufffdf\u00e9");
        // The bytes beside each unassigned one map to their usual Windows-1252 characters.
        QTest::newRow("their neighbours") << QByteArray("\x80\x82\x8c\x8e\x91\x9c\x9e\xe9")
                                         << QStringLiteral("\u20ac\u201a\u0152\u017d\u2018\u0153\u017e\u00e9");
    }

    void displayTextReadsUtf8AndWindows1252()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DisplayText(bytes), shown);
    }

    void windows1252NameShowsTheSameAfterExportAndImport_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("unassigned bytes") << QByteArray("Radio\x81\x8d\x8f\x90\x9dOne \xe9");
        QTest::newRow("an unassigned byte at the end") << QByteArray("Radio \xe9\x90");
        QTest::newRow("signs and letters") << QByteArray("\x80 \x85 \x8a\x9a \x93Jazz\x94");
    }

    void windows1252NameShowsTheSameAfterExportAndImport()
    {
        QFETCH(QByteArray, name);
        // An export writes the name as it is shown, in UTF-8; an import cleans what it reads.
        const QByteArray imported = CleanStationName(DisplayText(name).toUtf8(), "http://radio.test/");
        QCOMPARE(DisplayText(imported), DisplayText(name));
    }

    void textWithTheReplacementCharacterHasNoWindows1252Bytes()
    {
        // Text is encodable only when every character has a Windows-1252 byte; U+FFFD and U+0081
        // have none, so the result is nullopt.
        QCOMPARE(EncodeWindows1252(QStringLiteral("\u20ac\u00e9")), QByteArray("\x80\xe9"));
        QCOMPARE(EncodeWindows1252(QStringLiteral("a\ufffd")), std::nullopt);
        QCOMPARE(EncodeWindows1252(QStringLiteral("a\u0081")), std::nullopt);
    }

    void loadCatalogueFillsAllEightLists()
    {
        TempDataDir dir;
        writeFullCatalogue(dir);
        Lists lists;
        // Names and links of all four categories are loaded, eight files in all.
        QVERIFY(LoadCatalogueFiles(dir.path(), lists.all()));
        QCOMPARE(items(lists.tv.names()), (QList<QByteArray>{"tv one", "tv two"}));
        QCOMPARE(items(lists.tv.links()), (QList<QByteArray>{"tv-link-1", "tv-link-2"}));
        QCOMPARE(lists.radio.name(1), QByteArray("radio two"));
        QCOMPARE(lists.cams.link(0), QByteArray("cams-link-1"));
        QCOMPARE(lists.favourites.count(), 2);
    }

    void loadCatalogueStopsAtTheFirstMissingFile_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QList<int>>("nameCounts");  // tv, radio, cams, favourites
        QTest::addColumn<QList<int>>("linkCounts");

        // The rows give the load order: radio links, radio names, tv links, tv names, cams links,
        // cams names, favourite links, favourite names. Files before the missing one stay loaded
        // and later ones are never read; with tv.dat missing, for example, radio is full and tv
        // has only its links.
        QTest::newRow("radio links") << "sys2.dat" << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
        QTest::newRow("radio names") << "radio.dat" << QList<int>{0, 0, 0, 0} << QList<int>{0, 2, 0, 0};
        QTest::newRow("tv names") << "tv.dat" << QList<int>{0, 2, 0, 0} << QList<int>{2, 2, 0, 0};
        QTest::newRow("cams links") << "sys3.dat" << QList<int>{2, 2, 0, 0} << QList<int>{2, 2, 0, 0};
        QTest::newRow("favourite names") << "fav.dat" << QList<int>{2, 2, 2, 0} << QList<int>{2, 2, 2, 2};
    }

    void loadCatalogueStopsAtTheFirstMissingFile()
    {
        QFETCH(QString, missing);
        QFETCH(QList<int>, nameCounts);
        QFETCH(QList<int>, linkCounts);

        TempDataDir dir;
        writeFullCatalogue(dir);
        QVERIFY(QFile::remove(dir.filePath(missing)));
        Lists lists;
        QVERIFY(!LoadCatalogueFiles(dir.path(), lists.all()));
        const StationLists all = lists.all();
        // Categories are indexed in the order Lists::all returns them.
        for (int category = 0; category < CategoryCount; ++category) {
            QCOMPARE(all[category]->count(), nameCounts[category]);
            QCOMPARE(all[category]->links().size(), linkCounts[category]);
        }
    }

    void loadCatalogueLeavesFilledListsAlone()
    {
        TempDataDir dir;
        writeFullCatalogue(dir);
        Lists lists;
        // A list that already holds stations is left as it is: radio keeps its one station while
        // tv still loads two.
        lists.radio.append("kept", "kept-link");
        QVERIFY(LoadCatalogueFiles(dir.path(), lists.all()));
        QCOMPARE(items(lists.radio.names()), QList<QByteArray>{"kept"});
        QCOMPARE(lists.tv.count(), 2);
    }

    void namesLongerThanLinksStayPaired()
    {
        StationList list;
        // With three names and one link, a name beyond the links has no link at all.
        list.setNames(LineList::parse("a\nb\nc\n"));
        list.setLinks(LineList::parse("la\n"));
        QCOMPARE(list.link(0), QByteArray("la"));
        QVERIFY(!list.link(2));
        // The append stores "ld" at index 3, and the missing link at index 1 now reads as empty.
        list.append("d", "ld");
        QCOMPARE(list.link(3), QByteArray("ld"));
        QCOMPARE(list.link(1), QByteArray());
        // Removing the first station shifts names and links together, so "d" keeps "ld".
        list.removeAt(0);
        QCOMPARE(list.name(2), QByteArray("d"));
        QCOMPARE(list.link(2), QByteArray("ld"));
    }

    void linksLongerThanNamesStayPaired()
    {
        StationList list;
        list.setNames(LineList::parse("a\n"));
        // With more links than names, "lb" goes in at the new station's index, 1, and the surplus
        // link moves to the end.
        list.setLinks(LineList::parse("la\nsurplus\n"));
        list.append("b", "lb");
        QCOMPARE(list.link(1), QByteArray("lb"));
        QCOMPARE(items(list.links()), (QList<QByteArray>{"la", "lb", "surplus"}));
    }

    // A name or link from outside that holds a line break or a zero byte would split the file
    // (every later name then pairs with its neighbour's link) or end it at the next start.
    void valuesThatWouldSplitALineAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("link");

        QTest::newRow("line feed in the name") << QByteArray("Evil\nInjected Name") << QByteArray("link-2");
        QTest::newRow("carriage return in the name") << QByteArray("Evil\rName") << QByteArray("link-2");
        QTest::newRow("zero byte in the name") << QByteArray("Evil\0Name", 9) << QByteArray("link-2");
        QTest::newRow("line feed in the link") << QByteArray("Fine") << QByteArray("link\n-2");
        QTest::newRow("zero byte in the link") << QByteArray("Fine") << QByteArray("link\0-2", 7);
    }

    void valuesThatWouldSplitALineAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, link);

        TempDataDir dir;
        StationList favourites;
        QVERIFY(favourites.append("First", "link-1"));
        // A line break or a zero byte in either value makes append and replaceAt refuse, and the
        // list keeps its other stations.
        QVERIFY(!favourites.append(name, link));
        QVERIFY(favourites.append("Last", "link-3"));
        QVERIFY(!favourites.replaceAt(0, name, link));
        QVERIFY(WriteFavouriteFiles(dir.path(), favourites, {}));

        StationList readBack;
        ReadFavouriteFiles(dir.path(), readBack);
        // Only First and Last reach the files, and their links stay paired with them.
        QCOMPARE(items(readBack.names()), (QList<QByteArray>{"First", "Last"}));
        QCOMPARE(items(readBack.links()), (QList<QByteArray>{"link-1", "link-3"}));
    }

    void favouritesWriteAndReadBack()
    {
        TempDataDir dir;
        StationList favourites;
        favourites.append("Caf\xe9 FM", "link-1");
        favourites.append("Z\xc3\xbcrich", "link-2");
        QVERIFY(WriteFavouriteFiles(dir.path(), favourites, {}));
        // Names go to fav.dat and links to sys4.dat, bytes unchanged, each followed by CR LF.
        QCOMPARE(dir.read("fav.dat"), QByteArray("Caf\xe9 FM\r\nZ\xc3\xbcrich\r\n"));
        QCOMPARE(dir.read("sys4.dat"), QByteArray("link-1\r\nlink-2\r\n"));

        StationList readBack;
        ReadFavouriteFiles(dir.path(), readBack);
        QCOMPARE(items(readBack.names()), items(favourites.names()));
        QCOMPARE(items(readBack.links()), items(favourites.links()));
    }

    void emptyFavouritesWriteTwoEmptyFiles()
    {
        TempDataDir dir;
        StationList favourites;
        // Even an empty list creates both files, each empty.
        QVERIFY(WriteFavouriteFiles(dir.path(), favourites, {}));
        QVERIFY(dir.exists("fav.dat") && dir.exists("sys4.dat"));
        QCOMPARE(dir.read("fav.dat"), QByteArray());
        QCOMPARE(dir.read("sys4.dat"), QByteArray());
    }

    void favouritesAreWrittenToTheExistingSpelling()
    {
        TempDataDir dir;
        dir.write("Fav.dat", "old\r\n");
        StationList favourites;
        favourites.append("new", "link");
        QVERIFY(WriteFavouriteFiles(dir.path(), favourites, {}));
        // The existing "Fav.dat" is rewritten in place, and no lowercase "fav.dat" is created
        // beside it.
        QCOMPARE(dir.read("Fav.dat"), QByteArray("new\r\n"));
        QVERIFY(!dir.exists("fav.dat"));
    }
};

// No GUI is needed, and the moc include is required because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_GUILESS_MAIN(TestListFiles)
#include "test_list_files.moc"
