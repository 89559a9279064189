#include "CatalogueChecker.h"
#include "LineList.h"
#include "LinkCodec.h"
#include "TempDataDir.h"

#include <QTest>

#include <functional>

// Both enums travel through QTest data columns, which need them registered as metatypes for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(CatalogueProblem::Kind)
Q_DECLARE_METATYPE(Category)

namespace {

// Writes a category of `count` stations whose names file and links file each pass the
// size rule: 1001 bytes or more.
void writeCategory(const TempDataDir &dir, Category category, int count = 40)
{
    const CategoryFiles &files = CatalogueFileNames[category];
    LineList names;
    LineList links;
    for (int i = 0; i < count; ++i) {
        // Names embed the names file's name and the index, so every line differs. Links are stored
        // encoded and end with the same index, so each name and link pair stays matched.
        names.append(QByteArray("Station number ") + QByteArray::number(i) + " of " + files.names);
        links.append(EncodeLinkForStorage("http://stream.example/" + QByteArray(files.links) + "/"
                                          + QByteArray::number(i)));
    }
    dir.write(files.names, names.serialize());
    dir.write(files.links, links.serialize());
}

void writeGoodCatalogue(const TempDataDir &dir)
{
    // Writes every category with the default 40 stations, so every names file and links file in
    // the baseline passes the size rule.
    for (int category = 0; category < CategoryCount; ++category)
        writeCategory(dir, Category(category));
}

void replaceLink(const TempDataDir &dir, const QString &file, qsizetype index, const QByteArray &link)
{
    LineList links = LineList::parse(dir.read(file));
    links.removeAt(index);
    links.insert(index, EncodeLinkForStorage(link));
    dir.write(file, links.serialize());
}

using Fault = std::function<void(const TempDataDir &)>;

} // namespace

class TestCatalogueChecker : public QObject
{
    Q_OBJECT

private slots:
    void goodCatalogueHasNoProblems()
    {
        TempDataDir dir;
        writeGoodCatalogue(dir);
        writeCategory(dir, FavouritesCategory, 2);  // small favourites files are fine

        const CatalogueCheck check = CheckCatalogue(dir.path());
        QVERIFY2(check.problems.isEmpty(), CheckReport(check).constData());
        // Counts come in the fixed order tv, radio, cams, favourites, so index 1 is radio and
        // index 3 is the favourites, rewritten with 2 stations.
        QCOMPARE(check.counts.size(), 4);
        QCOMPARE(check.counts[1].category, RadioCategory);
        QCOMPARE(check.counts[1].names, 40);
        QCOMPARE(check.counts[3].names, 2);
        QCOMPARE(CheckReport(check), QByteArray("tv: 40 stations\nradio: 40 stations\ncams: 40 stations\n"
                                                "favourites: 2 stations\nNo problems found.\n"));
    }

    void eachFaultIsFound_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Category>("category");
        QTest::addColumn<CatalogueProblem::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");

        QTest::newRow("missing links file")
            << Fault([](const TempDataDir &dir) { QVERIFY(QFile::remove(dir.filePath("sys2.dat"))); })
            << RadioCategory << CatalogueProblem::MissingFile << "sys2.dat" << 0;
        QTest::newRow("missing favourites names")
            << Fault([](const TempDataDir &dir) { QVERIFY(QFile::remove(dir.filePath("fav.dat"))); })
            << FavouritesCategory << CatalogueProblem::MissingFile << "fav.dat" << 0;
        // 998 bytes plus CR LF make exactly 1000, one byte short of the 1001 the size rule needs.
        QTest::newRow("names file of 1000 bytes")
            << Fault([](const TempDataDir &dir) { dir.write("cams.dat", QByteArray(998, 'n') + "\r\n"); })
            << CamsCategory << CatalogueProblem::SmallFile << "cams.dat" << 0;
        // An empty file still exists, so it is reported as small rather than as missing.
        QTest::newRow("empty links file") << Fault([](const TempDataDir &dir) { dir.write("sys1.dat", {}); })
                                          << TvCategory << CatalogueProblem::SmallFile << "sys1.dat" << 0;
        // One extra name makes tv.dat 41 lines against 40 links. The mismatch belongs to the pair,
        // so no single file is named.
        QTest::newRow("names longer than links")
            << Fault([](const TempDataDir &dir) { dir.write("tv.dat", dir.read("tv.dat") + "One more\r\n"); })
            << TvCategory << CatalogueProblem::LengthMismatch << QString() << 0;
        QTest::newRow("link with a control character")
            << Fault([](const TempDataDir &dir) { replaceLink(dir, "sys2.dat", 6, "http://a.example/\x07x"); })
            << RadioCategory << CatalogueProblem::ControlCharacter << "sys2.dat" << 7;
        // A carriage return inside a stored link counts as a control character too, even in the
        // favourites, whose files are exempt only from the size rule.
        QTest::newRow("link with a carriage return")
            << Fault([](const TempDataDir &dir) { replaceLink(dir, "sys4.dat", 0, "http://a.example/\rx"); })
            << FavouritesCategory << CatalogueProblem::ControlCharacter << "sys4.dat" << 1;
        QTest::newRow("link without scheme")
            << Fault([](const TempDataDir &dir) { replaceLink(dir, "sys3.dat", 39, "www.example.com/cam"); })
            << CamsCategory << CatalogueProblem::NoScheme << "sys3.dat" << 40;
        // An empty link has no scheme, so it is reported as NoScheme on its 1-based line.
        QTest::newRow("empty link") << Fault([](const TempDataDir &dir) { replaceLink(dir, "sys1.dat", 2, {}); })
                                    << TvCategory << CatalogueProblem::NoScheme << "sys1.dat" << 3;
        QTest::newRow("text that is no encoded link")
            << Fault([](const TempDataDir &dir) {
                   LineList links = LineList::parse(dir.read("sys2.dat"));
                   links.append("http://plain.example/not-encoded");
                   dir.write("sys2.dat", links.serialize());
                   dir.write("radio.dat", dir.read("radio.dat") + "Plain\r\n");
               })
            << RadioCategory << CatalogueProblem::NoScheme << "sys2.dat" << 41;
    }

    void eachFaultIsFound()
    {
        QFETCH(Fault, fault);
        QFETCH(Category, category);
        QFETCH(CatalogueProblem::Kind, kind);
        QFETCH(QString, file);
        QFETCH(int, line);

        TempDataDir dir;
        writeGoodCatalogue(dir);
        fault(dir);

        const CatalogueCheck check = CheckCatalogue(dir.path());
        const QByteArray report = CheckReport(check);
        // Other problems may appear too. Only the first one of the expected kind is compared, and
        // the full report is printed on failure.
        const auto found = std::find_if(check.problems.cbegin(), check.problems.cend(),
                                        [&](const CatalogueProblem &problem) { return problem.kind == kind; });
        QVERIFY2(found != check.problems.cend(), report.constData());
        QCOMPARE(found->category, category);
        QCOMPARE(found->file, file);
        QCOMPARE(found->line, line);
        // The report must quote the problem's own text and end with the problem-count line instead
        // of the no-problems line.
        QVERIFY(report.contains(found->text.toUtf8()));
        QVERIFY(report.endsWith("problem(s) found.\n"));
    }

    void linkFaultsAreReportedPerLine()
    {
        TempDataDir dir;
        writeGoodCatalogue(dir);
        replaceLink(dir, "sys2.dat", 0, "no scheme at all");
        replaceLink(dir, "sys2.dat", 1, "\x01no scheme and a control");
        const CatalogueCheck check = CheckCatalogue(dir.path());
        QCOMPARE(check.problems.size(), 3);
        const QByteArray report = CheckReport(check);
        QVERIFY2(report.contains("radio: sys2.dat line 1: the link has no scheme: \"no scheme at all\"\n"),
                 report.constData());
        // Control bytes in the quoted text are escaped, here byte 1 as backslash x01, so each
        // problem stays on one report line.
        QVERIFY2(report.contains("radio: sys2.dat line 2: the link decodes to text with control characters: "
                                 "\"\\x01no scheme and a control\"\n"),
                 report.constData());
        QVERIFY(report.contains("radio: sys2.dat line 2: the link has no scheme"));
    }

    void fileOfAnotherLetterCaseIsFound()
    {
        TempDataDir dir;
        writeGoodCatalogue(dir);
        // Fav.dat must still count as found, so the checker matches these file names regardless of
        // letter case.
        QVERIFY(QFile::rename(dir.filePath("fav.dat"), dir.filePath("Fav.dat")));
        const CatalogueCheck check = CheckCatalogue(dir.path());
        QVERIFY2(check.problems.isEmpty(), CheckReport(check).constData());
    }
};

QTEST_GUILESS_MAIN(TestCatalogueChecker)
#include "test_catalogue_checker.moc"
