/*
 * Runs the built quillo-catalogue program as a child process and checks its exit codes, standard
 * output, standard error and the files it writes. runTool starts the program at the path given by
 * QUILLO_CATALOGUE_TOOL, feeds it optional standard input and collects both output streams. Inputs
 * writes one playlist per category, each in a different format, and produces the build command
 * line. Results of build are read back through the export and check commands and through
 * ParsePlaylist, so a station altered anywhere along build and export shows up as a difference.
 * The expected exit codes are 0 for success, 1 for input or catalogue problems and 2 for bad
 * usage.
 */
#include "LinkCodec.h"
#include "Playlist.h"
#include "TempDataDir.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

struct ToolRun {
    // Stays -1 when the process does not finish in time or does not exit normally, so any expected
    // exit code then fails.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList &arguments, const QByteArray &input = {}, const QString &workingDirectory = {})
{
    QProcess process;
    // An empty path leaves the child in this process's working directory. badUsageExitsWith2
    // passes its own empty directory so that stray files can be detected.
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(QUILLO_CATALOGUE_TOOL), arguments);
    process.write(input);
    // Closing standard input tells a command that reads it that no more lines follow; without
    // this, encode and decode would wait until the timeout.
    process.closeWriteChannel();
    ToolRun run;
    // Waits up to 60 seconds. Output is read even after a timeout or crash so that describe can
    // show it.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString describe(const ToolRun &run)
{
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3")
        .arg(run.exitCode)
        .arg(QString::fromUtf8(run.out), QString::fromUtf8(run.err));
}

// Reduces a playlist to one [name|link] line per station, or to the error line, so playlists in
// different formats with the same stations compare equal.
QByteArray stationsText(const QByteArray &playlist)
{
    const ParsedPlaylist parsed = ParsePlaylist(playlist);
    if (parsed.error)
        return "error on line " + QByteArray::number(parsed.error->line);
    QByteArray text;
    for (const PlaylistStation &station : parsed.stations)
        text += "[" + station.name + "|" + station.link + "]\n";
    return text;
}

// Playlists whose stations test the pairing and the bytes: names with commas, quotes,
// blanks, tabs and bytes that are not UTF-8, links with queries and fragments.
const QByteArray TvM3u("#EXTM3U\n"
                       "#EXTINF:-1,Plain News\n"
                       "http://tv.example/news.m3u8\n"
                       "#EXTINF:-1, Comma, \"quoted\"\tand tab \n"
                       "http://tv.example/live?a=1&b=2#fragment\n"
                       "#EXTINF:-1,Caf\xe9 \xc3\xa9t\xc3\xa9\n"
                       "rtsp://tv.example/stream.rm\n"
                       "#EXTINF:-1,\n"
                       "mms://tv.example/empty-name\n");
// Uses CR LF ends, a title containing '=' and a percent escape in a link, and has no Title2, so
// the second name falls back to the link.
const QByteArray RadioPls("[playlist]\r\n"
                          "NumberOfEntries=2\r\n"
                          "File1=http://radio.example/one.mp3\r\n"
                          "Title1=Radio One = the first\r\n"
                          "File2=http://radio.example/two.aac?x=%20y\r\n");
// Tab-separated cams with a comma in a name and a byte in a link that is not UTF-8.
const QByteArray CamsTsv("Harbour, east\thttp://cams.example/harbour.mjpg\n"
                         "Square\thttp://cams.example/square.m3u8?t=\xff\n");
// Already in the layout that export writes, so export must reproduce it byte for byte.
const QByteArray FavouritesM3u("#EXTM3U\n#EXTINF:-1,Favourite\nhttp://fav.example/\n");

// Owns a temporary directory holding the four playlists. Each test builds into a separate
// directory, so a failed build can be checked for leaving that directory empty.
struct Inputs {
    TempDataDir dir;

    Inputs()
    {
        dir.write("tv.m3u", TvM3u);
        dir.write("radio.pls", RadioPls);
        dir.write("cams.txt", CamsTsv);
        dir.write("favourites.m3u8", FavouritesM3u);
    }

    QStringList buildArguments(const QString &out) const
    {
        // Mixes the --option=value and --option value forms. The version carries UTF-8 bytes that
        // must reach quillomain.ver unchanged.
        return {"build", "--tv", dir.filePath("tv.m3u"), "--radio", dir.filePath("radio.pls"),
                "--cams", dir.filePath("cams.txt"), "--favourites=" + dir.filePath("favourites.m3u8"),
                "--out", out, "--version", "v2 \xc3\xa9"};
    }
};

} // namespace

class TestQuilloCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void badUsageExitsWith2_data()
    {
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("unknown option of encode") << QStringList{"encode", "--bogus", "http://a"};
        QTest::newRow("unknown option of decode") << QStringList{"decode", "-x"};
        QTest::newRow("build without --out") << QStringList{"build", "--tv", "a", "--radio", "b", "--cams", "c"};
        QTest::newRow("build without --cams") << QStringList{"build", "--tv", "a", "--radio", "b", "--out", "d"};
        // Repeating an option, leaving one without a value and adding a stray operand all count as
        // bad usage.
        QTest::newRow("build option twice")
            << QStringList{"build", "--tv", "a", "--tv", "b", "--radio", "b", "--cams", "c", "--out", "d"};
        QTest::newRow("build option without value") << QStringList{"build", "--tv", "a", "--radio", "b", "--cams",
                                                                   "c", "--out"};
        QTest::newRow("build operand") << QStringList{"build", "stray", "--tv", "a", "--radio", "b", "--cams", "c",
                                                      "--out", "d"};
        QTest::newRow("export without category") << QStringList{"export", "dir"};
        QTest::newRow("export unknown category") << QStringList{"export", "dir", "music"};
        QTest::newRow("check without directory") << QStringList{"check"};
        QTest::newRow("check two directories") << QStringList{"check", "a", "b"};
    }

    void badUsageExitsWith2()
    {
        QFETCH(QStringList, arguments);
        TempDataDir workDir;
        // Running in an empty directory shows whether the relative out path "d" was created
        // despite the bad usage.
        const ToolRun run = runTool(arguments, {}, workDir.path());
        QVERIFY2(run.exitCode == 2, qPrintable(describe(run)));
        QVERIFY(run.err.contains("Try 'quillo-catalogue --help'."));
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(QDir(workDir.path()).isEmpty(), "bad usage wrote something");
    }

    void helpExitsWith0_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("build --help") << QStringList{"build", "--help"};
        QTest::newRow("encode --help") << QStringList{"encode", "--help"};
    }

    void helpExitsWith0()
    {
        QFETCH(QStringList, arguments);
        const ToolRun run = runTool(arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
        // Help goes to standard output, unlike the usage hint for errors, which goes to standard
        // error.
        QVERIFY(run.out.startsWith("Usage: quillo-catalogue COMMAND"));
    }

    void encodeAndDecodeArguments()
    {
        const QList<QByteArray> links{"-starts-with-a-dash", "", "http://a.example/x y", "--"};
        // "--" ends option parsing, so a link starting with a dash, an empty argument and a
        // literal "--" are all encoded as links, one output line each.
        const ToolRun encoded = runTool({"encode", "--", "-starts-with-a-dash", "", "http://a.example/x y", "--"});
        QVERIFY2(encoded.exitCode == 0, qPrintable(describe(encoded)));
        QByteArray expected;
        for (const QByteArray &link : links)
            expected += EncodeLinkForStorage(link) + '\n';
        QCOMPARE(encoded.out, expected);

        QStringList decodeArguments{"decode", "--"};
        // The output ends with a line feed, so splitting leaves an empty last piece; mid keeps one
        // piece per link.
        for (const QByteArray &line : encoded.out.split('\n').mid(0, links.size()))
            decodeArguments << QString::fromLatin1(line);
        const ToolRun decoded = runTool(decodeArguments);
        QVERIFY2(decoded.exitCode == 0, qPrintable(describe(decoded)));
        QCOMPARE(decoded.out, QByteArray("-starts-with-a-dash\n\nhttp://a.example/x y\n--\n"));
    }

    void encodeAndDecodeStandardInput()
    {
        // The input mixes CR LF, a lone CR inside a line, an empty line, bytes that are not UTF-8
        // and a last line without a line break.
        const QByteArray links("http://a.example/\xe9\xff\r\nrtsp://b.example/a\rb\n\nlast-without-break");
        const ToolRun encoded = runTool({"encode"}, links);
        QVERIFY2(encoded.exitCode == 0, qPrintable(describe(encoded)));
        // CR LF loses its CR, the lone CR stays in the link, the empty line is encoded too, and
        // every output line ends with LF.
        QCOMPARE(encoded.out, EncodeLinkForStorage("http://a.example/\xe9\xff") + '\n'
                                  + EncodeLinkForStorage("rtsp://b.example/a\rb") + '\n' + EncodeLinkForStorage("")
                                  + '\n' + EncodeLinkForStorage("last-without-break") + '\n');

        const ToolRun decoded = runTool({"decode"}, encoded.out);
        QVERIFY2(decoded.exitCode == 0, qPrintable(describe(decoded)));
        QCOMPARE(decoded.out, QByteArray("http://a.example/\xe9\xff\nrtsp://b.example/a\rb\n\nlast-without-break\n"));
    }

    void buildThenExportGivesBackEveryStation_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QByteArray>("playlist");

        QTest::newRow("tv from M3U") << "tv" << TvM3u;
        QTest::newRow("radio from PLS") << "radio" << RadioPls;
        QTest::newRow("cams from TSV") << "cams" << CamsTsv;
        QTest::newRow("favourites from M3U8") << "favourites" << FavouritesM3u;
    }

    void buildThenExportGivesBackEveryStation()
    {
        QFETCH(QString, category);
        QFETCH(QByteArray, playlist);

        const Inputs inputs;
        TempDataDir out;
        const ToolRun built = runTool(inputs.buildArguments(out.path()));
        QVERIFY2(built.exitCode == 0, qPrintable(describe(built)));
        // quillomain.ver must hold exactly the bytes given to --version.
        QCOMPARE(out.read("quillomain.ver"), QByteArray("v2 \xc3\xa9"));

        const ToolRun exported = runTool({"export", out.path(), category});
        QVERIFY2(exported.exitCode == 0, qPrintable(describe(exported)));
        // Export writes M3U whatever the input format was.
        QVERIFY(exported.out.startsWith("#EXTM3U\n"));
        QCOMPARE(stationsText(exported.out), stationsText(playlist));
        // Only inputs already in the exported layout, tv and favourites, must come back byte for
        // byte. The PLS and TSV inputs are compared by stations only.
        if (playlist.startsWith("#EXTM3U\n#EXTINF:-1,"))
            QCOMPARE(exported.out, playlist);
    }

    void inputErrorExitsWith1AndWritesNothing()
    {
        const Inputs inputs;
        inputs.dir.write("cams.txt", "Good\thttp://a\nBad\rname\thttp://b\n");
        TempDataDir out;
        const ToolRun run = runTool(inputs.buildArguments(out.path()));
        QVERIFY2(run.exitCode == 1, qPrintable(describe(run)));
        // Errors name the input file and the 1-based line in the form path:line: .
        QVERIFY2(run.err.contains(QFile::encodeName(inputs.dir.filePath("cams.txt")) + ":2: "),
                 qPrintable(describe(run)));
        // Nothing may be written when any input fails, not even the files of the categories that
        // read without error.
        QVERIFY(QDir(out.path()).isEmpty());
    }

    void checkReportsAndSetsTheExitCode()
    {
        const Inputs inputs;
        TempDataDir out;
        QCOMPARE(runTool(inputs.buildArguments(out.path())).exitCode, 0);

        // Every file but the favourites is far below the size the catalogue update accepts.
        const ToolRun small = runTool({"check", out.path()});
        // The three small categories each fail on both their names file and their links file,
        // which gives six problems; the favourites are exempt from the size rule.
        QVERIFY2(small.exitCode == 1, qPrintable(describe(small)));
        QVERIFY(small.out.contains("tv: 4 stations\nradio: 2 stations\ncams: 2 stations\nfavourites: 1 stations\n"));
        QVERIFY(small.out.contains("tv: tv.dat is "));
        QVERIFY(!small.out.contains("fav.dat is"));
        QVERIFY(small.out.endsWith("6 problem(s) found.\n"));

        // A missing directory makes the check fail with exit code 1, and the reason goes to
        // standard error.
        const ToolRun missing = runTool({"check", out.filePath("absent")});
        QVERIFY2(missing.exitCode == 1, qPrintable(describe(missing)));
        QVERIFY(missing.err.contains("no such directory"));
    }

    void exportNamesWhatItLeavesOut()
    {
        TempDataDir out;
        // Two names but only one link: the unmatched second name is left out of the export and
        // named on standard error, while the paired station is still written and the exit code is
        // 1.
        out.write("radio.dat", "With link\r\nWithout link\r\n");
        out.write("sys2.dat", EncodeLinkForStorage("http://radio.example/") + "\r\n");
        const ToolRun run = runTool({"export", out.path(), "radio"});
        QVERIFY2(run.exitCode == 1, qPrintable(describe(run)));
        QCOMPARE(run.out, QByteArray("#EXTM3U\n#EXTINF:-1,With link\nhttp://radio.example/\n"));
        QVERIFY(run.err.contains("radio.dat line 2: left out"));

        // This directory has no tv files, so exporting tv reports that tv.dat cannot be read.
        const ToolRun unreadable = runTool({"export", out.path(), "tv"});
        QVERIFY2(unreadable.exitCode == 1, qPrintable(describe(unreadable)));
        QVERIFY(unreadable.err.contains("tv.dat: cannot be read"));
    }

    void bundledCatalogueIsAccepted()
    {
        // The catalogue in QUILLO_BUNDLED_CATALOGUE_DIR must pass every check and list all four
        // categories.
        const ToolRun run = runTool({"check", QStringLiteral(QUILLO_BUNDLED_CATALOGUE_DIR)});
        QVERIFY2(run.exitCode == 0, qPrintable(describe(run)));
        QVERIFY(run.out.endsWith("No problems found.\n"));
        for (const char *category : {"tv: ", "radio: ", "cams: ", "favourites: "})
            QVERIFY(run.out.contains(category));
    }
};

QTEST_GUILESS_MAIN(TestQuilloCatalogue)
#include "test_quillo_catalogue.moc"
