#include "CatalogueUpdate.h"
#include "CatalogueUpdateWindows.h"
#include "Dialogs.h"
#include "FileFaults.h"
#include "LinkCodec.h"
#include "LoopbackHttpServer.h"
#include "LoopbackTlsProxy.h"
#include "StationList.h"
#include "TempDataDir.h"
#include "TestCertificates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

using Mode = LoopbackHttpServer::Mode;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Host name in the update setting; requests for it reach the loopback server through the proxy,
// which records it as the request's host.
const QString Host = QStringLiteral("catalogue.example");
// Longest wait, in milliseconds, for a QTRY check before the test fails; the oversized-file test
// waits longer.
constexpr int PatienceMs = 20000;

// Names and links files in pairs, as the Player loads them: tv with sys1, radio with sys2, cams
// with sys3, a names file at each even index.
const QStringList CatalogueFiles = {"tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat"};
// Every file a test watches; fav.dat, sys4.dat and the version file are not downloaded, so they
// must come out of any update as they went in.
const QStringList DataFiles = CatalogueFiles + QStringList{"fav.dat", "sys4.dat", "quillomain.ver"};

// Log entries expected from RecordingWindows and RecordingDialogs, each carrying the prefix its
// recorder adds.
const QString Downloading = QStringLiteral("status: Status: Downloading new stations list. Please wait!");
const QString Completed = QStringLiteral("status: Status: Download completed. Please restart to apply changes.");
const QString CompletedMessage = QStringLiteral(
    "inform: Download completed! Application will now close!\rPlease restart. Thank You and have a nice entertainment.");
const QString NotCompleted = QStringLiteral("status: Status: Download NOT completed... Error.");
const QString FailedMessage = QStringLiteral("inform: Stations list download has failed. Please try again later.");
const QString WriteError = QStringLiteral("inform: Write error!");
const QString NotACatalogue = QStringLiteral("status:   Status: Update failed: the server did not send a station list.");

// Every message box and window action lands in one log, so that tests see their order.
class RecordingDialogs : public Dialogs
{
public:
    explicit RecordingDialogs(QStringList &log)
        : m_log(log)
    {
    }

    // Reply that askYesNo gives; a test sets it to false to decline the download.
    bool answer = true;
    QString caption;
    QString question;

    // Keeps the caption and text of the last question so a test can compare them after the run.
    bool askYesNo(const QString &askedCaption, const QString &text) override
    {
        caption = askedCaption;
        question = text;
        m_log << QStringLiteral("ask");
        return answer;
    }
    void inform(const QString &text) override { m_log << QStringLiteral("inform: ") + text; }
    void error(const QString &text) override { m_log << QStringLiteral("error: ") + text; }

private:
    // Refers to a log the owner keeps alive; in Player the log is declared first, so it is built
    // before and destroyed after both recorders.
    QStringList &m_log;
};

// Records window actions into the same log as the dialogs, so a test can check the order of
// disabling, status lines, messages and closing.
class RecordingWindows : public CatalogueUpdateWindows
{
public:
    explicit RecordingWindows(QStringList &log)
        : m_log(log)
    {
    }

    void setStatusText(const QString &text) override { m_log << QStringLiteral("status: ") + text; }
    // Logs plain "enabled" or "disabled", which the expected logs list between the question and
    // the status lines.
    void setWindowsEnabled(bool enabled) override { m_log << (enabled ? "enabled" : "disabled"); }
    void closeProgram() override { m_log << QStringLiteral("close"); }

private:
    QStringList &m_log;
};

// Copies a LineList into a QList so that QCOMPARE can compare whole lists and print them on
// failure.
QList<QByteArray> items(const LineList &lines)
{
    QList<QByteArray> result;
    for (qsizetype i = 0; i < lines.size(); ++i)
        result.append(lines.at(i));
    return result;
}

// The stations of every category that a server sends.
constexpr int ServedStations = 30;

// A catalogue file as a server might send it, with LF line ends: the names of ServedStations
// stations, the last one made long enough to give the file exactly the given size, or their
// stored links, as long as they are.
QByteArray serverCatalogue(const QString &name, qsizetype namesSize = 1500)
{
    // Files whose names start with "sys" are links files; every other catalogue file holds names.
    const bool links = name.startsWith("sys");
    QByteArray body;
    for (int i = 0; i < ServedStations; ++i) {
        const QByteArray number = QByteArray::number(i);
        body += (links ? EncodeLinkForStorage("http://127.0.0.1/" + name.toLatin1() + '/' + number)
                       : "new " + name.toLatin1() + ' ' + number)
            + '\n';
    }
    // A links file is returned as built, one stored link per line with a final LF and no padding.
    if (links)
        return body;
    // Drops the final LF, then pads the last name with 'x' and puts the LF back, so the size is
    // exactly namesSize; for radio.dat the 30 names take 499 bytes without that LF, so 1000 'x'
    // bytes make 1500.
    body.chop(1);
    return body + QByteArray(namesSize - body.size() - 1, 'x') + '\n';
}

// Turns every LF into CR LF, the form the tests expect installed files to have; a 1500-byte names
// file of 30 lines becomes 1530 bytes.
QByteArray withCrLf(QByteArray lfText)
{
    return lfText.replace('\n', "\r\n");
}

// A 302 reply with a small body; location may be absolute or a path on the same server.
Reply redirect(const QByteArray &location)
{
    Reply reply;
    reply.status = 302;
    reply.location = location;
    reply.body = "<html>moved</html>";
    return reply;
}

// A player with its data directory, its three catalogue lists loaded from their files and
// a catalogue server reached through the loopback server as the proxy.
struct Player {
    // Declared first so it is destroyed last; the objects after it, update included, go before it.
    LoopbackHttpServer server;
    TempDataDir dir;
    StationList tv;
    StationList radio;
    StationList cams;
    // Declared before dialogs and windows, which hold references to it and are built from it.
    QStringList log;
    RecordingDialogs dialogs{log};
    RecordingWindows windows{log};
    // Held by pointer so that a test can destroy the update in the middle of a download; declared
    // last, it is destroyed before the lists and recorders it refers to.
    std::unique_ptr<CatalogueUpdate> update;

    // The default setting is the plain host; tests pass other settings to check how they are read.
    explicit Player(const QString &updateServer = Host)
    {
        // Sends every plain HTTP request of this process to the loopback server; the environment
        // is shared, so the last Player built sets it.
        qputenv("http_proxy", server.proxyUrl());
        for (const QString &name : CatalogueFiles)
            dir.write(name, "old " + name.toLatin1() + " 1\r\nold " + name.toLatin1() + " 2\r\n");
        dir.write("fav.dat", "favourite\r\n");
        dir.write("sys4.dat", "favourite-link\r\n");
        dir.write("quillomain.ver", "1.0\r\n");
        // Loads each list from its pair of files, names from index 2i and links from 2i+1, as the
        // player would on start.
        const std::array<StationList *, 3> lists = {&tv, &radio, &cams};
        for (int i = 0; i < 3; ++i) {
            lists[i]->setNames(LineList::parse(dir.read(CatalogueFiles[2 * i])));
            lists[i]->setLinks(LineList::parse(dir.read(CatalogueFiles[2 * i + 1])));
        }
        // The update gets references to the lists, dialogs and windows, which must outlive it.
        update = std::make_unique<CatalogueUpdate>(dir.path(), updateServer, tv, radio, cams, dialogs, windows);
    }

    // Sets the reply for the version file, the one request an update check makes before asking the
    // user.
    void serveVersion(const QByteArray &version) { server.setReply("/data/quillomain.ver", complete(version)); }

    // Serves all six catalogue files, each over the size limit, and returns them.
    QMap<QString, QByteArray> serveCatalogue()
    {
        QMap<QString, QByteArray> served;
        for (const QString &name : CatalogueFiles) {
            served[name] = serverCatalogue(name);
            server.setReply("/data/" + name.toLatin1(), complete(served[name]));
        }
        return served;
    }

    // A 200 reply with the given body, which tests then adjust in mode, status or headers.
    static Reply complete(const QByteArray &body)
    {
        Reply reply;
        reply.body = body;
        return reply;
    }

    // Reads every watched file, so a before-and-after comparison catches any file that was
    // changed, replaced or removed.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> content;
        for (const QString &name : DataFiles)
            content[name] = dir.read(name);
        return content;
    }

    // Six lists in the same order as CatalogueFiles, so index i matches the file at
    // CatalogueFiles[i].
    QList<QList<QByteArray>> lists() const
    {
        return {items(tv.names()),    items(tv.links()),   items(radio.names()),
                items(radio.links()), items(cams.names()), items(cams.links())};
    }

    // No temporary file of a download, no staged file, no copy of an old file is left.
    QStringList leftovers() const
    {
        // Hidden files are listed too, so a hidden temporary or staged file also counts as a
        // leftover.
        QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Removes one match for each watched name; anything left is a file the update created and
        // did not remove.
        for (const QString &name : DataFiles)
            found.removeOne(name);
        return found;
    }
    bool leftoversGone() const { return leftovers().isEmpty(); }

    // True once a run has ended: a completed download, a failed one, or a failure reported by
    // message only, as for a download that is no catalogue.
    bool verdictGiven() const { return log.contains(Completed) || log.contains(NotCompleted) || log.contains(FailedMessage); }
};

} // namespace

class TestCatalogueUpdate : public QObject
{
    Q_OBJECT

private slots:
    // Removes proxy exceptions so that requests to every host, loopback ones included, go through
    // the proxy.
    void initTestCase()
    {
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

    void noServerNoRequest_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("scheme only") << QStringLiteral("http://");
    }

    // A setting with no host in it (empty, blanks, or a scheme alone) must start no request at
    // all.
    void noServerNoRequest()
    {
        QFETCH(QString, setting);
        Player player(setting);
        player.update->StartUpdateCheck();
        // Checked at once, without waiting: a request started and already finished cannot pass for
        // one never started.
        QVERIFY(!player.update->http1->isBusy());
    }

    void equalVersionsShowNothing()
    {
        // The server sends the same text as the local version file, "1.0" with CR LF, so the
        // versions are equal.
        Player player;
        player.serveVersion("1.0\r\n");
        const auto filesBefore = player.files();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        // Equal versions give no question, no status line and no message, and only the version
        // file is requested.
        QCOMPARE(player.log, QStringList());
        QVERIFY(player.leftoversGone());
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.server.requests().size(), 1);
    }

    void questionAndNo_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("localVersion");
        QTest::addColumn<QString>("firstLine");

        // With the local version file removed, the question names the version "Trial".
        QTest::newRow("plain host") << Host << true << "You use version 1.0 on your computer.";
        QTest::newRow("with http://, no local version") << "http://" + Host << false
                                                        << "You use version Trial on your computer.";
    }

    void questionAndNo()
    {
        QFETCH(QString, setting);
        QFETCH(bool, localVersion);
        QFETCH(QString, firstLine);

        Player player(setting);
        if (!localVersion)
            QFile::remove(player.dir.filePath("quillomain.ver"));
        player.serveVersion("2.0");
        player.serveCatalogue();
        // Declines the download, so only the question may appear in the log.
        player.dialogs.answer = false;
        const auto filesBefore = player.files();
        const auto listsBefore = player.lists();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        QCOMPARE(player.log, QStringList{"ask"});
        QCOMPARE(player.dialogs.caption, QStringLiteral("NEW STATIONS LIST FOUND"));
        QCOMPARE(player.dialogs.question, firstLine
                                              + "\rYou may download new station list - version 2.0 from catalogue.example."
                                                "\rDo You want to download it now?");
        const auto requests = player.server.requests();
        // Declining means the version file is the only request; no catalogue file is fetched.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].host, Host.toLatin1());
        QCOMPARE(requests[0].path, QByteArray("/data/quillomain.ver"));
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.lists(), listsBefore);
        QVERIFY(player.leftoversGone());
    }

    void completedDownload()
    {
        Player player;
        // Version text with bytes beyond ASCII and a CR LF end; it must be stored byte for byte,
        // as checked below.
        const QByteArray serverVersion = "2.0 \xe9t\xe9\r\n";
        player.serveVersion(serverVersion);
        QMap<QString, QByteArray> served = player.serveCatalogue();
        // Only a file of more than 1000 bytes is accepted: one just over the limit.
        served["tv.dat"] = serverCatalogue("tv.dat", 1001);
        player.server.setReply("/data/tv.dat", Player::complete(served["tv.dat"]));
        // Favourites are kept to check that an update leaves them as they were.
        const QByteArray favouritesBefore = player.dir.read("fav.dat") + player.dir.read("sys4.dat");

        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);

        // The full success order: question, windows disabled, status while downloading, windows
        // enabled again, completion status, message, then close.
        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", Completed, CompletedMessage, "close"}));
        QVERIFY(!player.update->DownloadFailed());
        // Each installed catalogue file has the served content with CR LF line ends.
        for (const QString &name : CatalogueFiles)
            QCOMPARE(player.dir.read(name), withCrLf(served[name]));
        const auto lists = player.lists();
        for (int i = 0; i < CatalogueFiles.size(); ++i) {
            // The served file less its final LF, split on LF: one item per line, 30 for the served
            // files.
            const QList<QByteArray> expected = served[CatalogueFiles[i]].chopped(1).split('\n');
            QCOMPARE(lists[i], expected);
        }
        QCOMPARE(player.dir.read("quillomain.ver"), serverVersion);
        QCOMPARE(player.dir.read("fav.dat") + player.dir.read("sys4.dat"), favouritesBefore);
        QVERIFY(player.leftoversGone());
    }

    void failedDownloadChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("extraMessages");

        // The 404 page is over 3000 bytes, larger than the 1000-byte limit, so size alone cannot
        // reject it.
        QTest::newRow("one file 404 with a long page") << "404" << QStringList();
        // The limit is strict: a file of exactly 1000 bytes fails, one of 1001 passes in
        // completedDownload.
        QTest::newRow("one file of exactly 1000 bytes") << "1000" << QStringList();
        QTest::newRow("one file cut short") << "cut" << QStringList();
        // sys3.dat is the last catalogue file in order, so the other five can be written before
        // this one fails.
        QTest::newRow("last catalogue file cannot be written") << "unwritable" << QStringList{"inform: Write error!"};
    }

    void failedDownloadChangesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, extraMessages);

        Player player;
        player.serveVersion("2.0");
        const QMap<QString, QByteArray> served = player.serveCatalogue();
        if (fault == "404") {
            Reply page = Player::complete("<html>" + QByteArray(3000, 'x') + "</html>");
            page.status = 404;
            player.server.setReply("/data/sys1.dat", page);
        } else if (fault == "1000") {
            // Names file padded to exactly 1000 bytes by serverCatalogue.
            player.server.setReply("/data/radio.dat", Player::complete(serverCatalogue("radio.dat", 1000)));
        } else if (fault == "cut") {
            Reply cut = Player::complete(served["cams.dat"]);
            // The reply announces 100 bytes more than it sends, then ends, so the body arrives
            // short of its announced length.
            cut.mode = Mode::CutShort;
            cut.announcedExtra = 100;
            player.server.setReply("/data/cams.dat", cut);
        } else if (fault == "unwritable") {
            // A directory with the file's name takes its place, so the new sys3.dat cannot be
            // written there.
            QFile::remove(player.dir.filePath("sys3.dat"));
            QVERIFY(QDir(player.dir.path()).mkdir("sys3.dat"));
        }
        const auto filesBefore = player.files();
        const auto listsBefore = player.lists();

        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);

        // The failure order: any extra message, then the not-completed status, then the failure
        // message, after the windows are enabled again.
        const QStringList expectedLog =
            QStringList({"ask", "disabled", Downloading, "enabled"}) + extraMessages + QStringList({NotCompleted, FailedMessage});
        QCOMPARE(player.log, expectedLog);
        QVERIFY(player.update->DownloadFailed());
        // On any failure the old files and the loaded lists must stay as they were, with no file
        // left behind.
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.lists(), listsBefore);
        QVERIFY(player.leftoversGone());
    }

    void versionRequestFailsSilently_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server silent") << "silent";
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("no version file") << "404";
    }

    void versionRequestFailsSilently()
    {
        QFETCH(QString, fault);
        Player player;
        player.serveCatalogue();
        if (fault == "silent") {
            Reply silent;
            silent.mode = Mode::Silent;
            player.server.setReply("/data/quillomain.ver", silent);
            // Shortens how long http1 waits on a server that sends nothing, so the row ends well
            // within PatienceMs.
            player.update->http1->setStallTimeout(1);
        } else if (fault == "refused") {
            // The proxy address of a server that is destroyed at once, so nothing listens on its
            // port when the update connects.
            QByteArray closedProxy;
            {
                const LoopbackHttpServer gone;
                closedProxy = gone.proxyUrl();
            }
            qputenv("http_proxy", closedProxy);
        }
        const auto filesBefore = player.files();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        // A failed version request shows nothing to the user and changes no file.
        QCOMPARE(player.log, QStringList());
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    // A disk that fills up while the new catalogue is written: each downloaded file fits,
    // but not as it is installed, with CR LF line ends.
    void installOnAFullDisk()
    {
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        const auto filesBefore = player.files();
        const auto listsBefore = player.lists();
        // Compares the directory's file list as well, so an extra file of any name fails the test.
        const QStringList entriesBefore = QDir(player.dir.path()).entryList(QDir::Files);
        {
            // Each 1500-byte names file fits under 1515 bytes as served, but installed with CR LF
            // its 30 lines take 1530 bytes.
            const FileSizeLimit fullDisk(1515);
            player.update->StartUpdateCheck();
            QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);
        }

        // The write error is reported before the failure status and message, and every old file is
        // kept.
        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", WriteError, NotCompleted, FailedMessage}));
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.lists(), listsBefore);
        QCOMPARE(QDir(player.dir.path()).entryList(QDir::Files), entriesBefore);
    }

    // A catalogue file that cannot be read cannot be given back should the install fail
    // later: it is never replaced, let alone removed.
    void fileThatCannotBeReadIsNeverReplaced()
    {
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        const auto filesBefore = player.files();
        // tv.dat can no longer be read, so the update cannot keep a copy of it to give back.
        MakeUnreadable(player.dir.filePath("tv.dat"));
        // sys3.dat is given to another user, so writing it fails as the last catalogue file; this
        // needs root, hence the skip.
        if (!MakeIrreplaceable(player.dir.filePath("sys3.dat")))
            QSKIP("only root can give a file to another user");
        {
            // Root powers are dropped only for the run; files() below reads tv.dat after they are
            // back.
            const WithoutRootPowers asAUser;
            player.update->StartUpdateCheck();
            QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);
        }

        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", WriteError, NotCompleted, FailedMessage}));
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    // The install would fail at its last catalogue file, on a disk too full to hold another
    // copy of the large old first one: it is refused before anything is replaced, rather than
    // left without a way back.
    void installWithoutRoomForTheOldFilesChangesNothing()
    {
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        // A 3000-byte first file; under the 2000-byte limit no copy of it can be written.
        player.dir.write("tv.dat", QByteArray(3000, 'o'));
        const auto filesBefore = player.files();
        if (!MakeIrreplaceable(player.dir.filePath("sys3.dat")))
            QSKIP("only root can give a file to another user");
        {
            const WithoutRootPowers asAUser;
            // 2000 bytes is enough for each downloaded file but not for a copy of the 3000-byte
            // tv.dat.
            const FileSizeLimit fullDisk(2000);
            player.update->StartUpdateCheck();
            QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);
        }

        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", WriteError, NotCompleted, FailedMessage}));
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    void versionTextIsBounded_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("expectedLog");
        QTest::addColumn<bool>("endless");

        // Up to 200 bytes is a version and gets a question; 201 to 4096 bytes is read but rejected
        // with a status line; from 4097 bytes, or a body that never ends, the check fails
        // silently.
        QTest::newRow("200 bytes") << 200 << QStringList{"ask"} << false;
        QTest::newRow("one byte more") << 201 << QStringList{NotACatalogue} << false;
        QTest::newRow("4 KiB") << 4096 << QStringList{NotACatalogue} << false;
        QTest::newRow("more than a version file can be") << 4097 << QStringList() << false;
        QTest::newRow("a large page") << 3 * 1024 * 1024 << QStringList() << false;
        QTest::newRow("never ending") << 0 << QStringList() << true;
    }

    // A version text is short: anything longer is no version, and asks nothing; what is too
    // long even to be read fails as an unreachable server does, silently.
    void versionTextIsBounded()
    {
        QFETCH(int, length);
        QFETCH(QStringList, expectedLog);
        QFETCH(bool, endless);

        Player player;
        Reply version = Player::complete(QByteArray(length, 'v'));
        if (endless) {
            // The body repeats "v" without end, so it can be stopped only by a limit on how much
            // is read.
            version.mode = Mode::Endless;
            version.loopBody = "v";
        }
        player.server.setReply("/data/quillomain.ver", version);
        player.serveCatalogue();
        player.dialogs.answer = false;
        const auto filesBefore = player.files();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        QCOMPARE(player.log, expectedLog);
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    // The question shows the first line of the local version text, at most 200 characters
    // of it; the server's text, a version only when it is one short line, is shown whole.
    void questionShowsAShortVersion()
    {
        Player player;
        // A first line of 250 characters, 150 'a' then 100 'b', then a second line, which the
        // question must not show.
        player.dir.write("quillomain.ver", QByteArray(150, 'a') + QByteArray(100, 'b') + "\r\nsecond line\r\n");
        // The server's version is 5 + 194 + 1 = 200 bytes, exactly at the 200-byte limit, so it is
        // shown in full.
        player.serveVersion("2.0 (" + QByteArray(194, 'c') + ')');
        player.dialogs.answer = false;
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        QCOMPARE(player.log, QStringList{"ask"});
        // The local version is cut to 200 characters: all 150 'a' and the first 50 'b'.
        QCOMPARE(player.dialogs.question,
                 "You use version " + QByteArray(150, 'a') + QByteArray(50, 'b')
                     + " on your computer.\rYou may download new station list - version 2.0 (" + QByteArray(194, 'c')
                     + ") from catalogue.example.\rDo You want to download it now?");
    }

    void oversizedCatalogueFileFails_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced") << true;
        QTest::newRow("sent without end") << false;
    }

    // No catalogue file is larger than 256 MiB: a server that announces or sends more can
    // neither fill the disk nor keep the download going.
    void oversizedCatalogueFileFails()
    {
        QFETCH(bool, announced);
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        Reply huge = Player::complete(serverCatalogue("radio.dat"));
        huge.mode = Mode::Endless;
        // Each repetition is 64 KiB of 'x' and an LF, sent after the catalogue body for as long as
        // it is read.
        huge.loopBody = QByteArray(64 * 1024, 'x') + '\n';
        if (announced)
            huge.announcedLength = QByteArray::number(256 * 1024 * 1024 + 1);
        player.server.setReply("/data/radio.dat", huge);
        const auto filesBefore = player.files();
        player.update->StartUpdateCheck();
        // A longer wait, since without an announced length over 256 MiB must be received before
        // the limit is reached.
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), 60000);

        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", NotCompleted, FailedMessage}));
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    // A server that trickles a byte now and then, fast enough never to stall, no longer keeps
    // the windows disabled: the whole download has a deadline.
    void downloadHasADeadline()
    {
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        Reply trickle = Player::complete(serverCatalogue("sys2.dat"));
        trickle.mode = Mode::Trickle;
        // A byte every 200 milliseconds, often enough that the transfer never looks stalled.
        trickle.trickleIntervalMs = 200;
        player.server.setReply("/data/sys2.dat", trickle);
        // The whole download must end within 2 seconds, whatever the trickle does.
        player.update->setDownloadDeadline(std::chrono::seconds(2));
        const auto filesBefore = player.files();
        QElapsedTimer clock;
        clock.start();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);

        // The deadline stops it well within 10 seconds, far sooner than the trickle would end.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", NotCompleted, FailedMessage}));
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }

    // A server that moved sends the update on, as a browser would follow it.
    void redirectedServer()
    {
        Player player;
        // An absolute redirect to another host; through the proxy, its path /mirror/... is served
        // by the same loopback server.
        player.server.setReply("/data/quillomain.ver", redirect("http://mirror.example/mirror/quillomain.ver"));
        for (const QString &name : CatalogueFiles)
            player.server.setReply("/data/" + name.toLatin1(), redirect("/mirror/" + name.toLatin1()));
        player.server.setReply("/mirror/quillomain.ver", Player::complete("2.0"));
        QMap<QString, QByteArray> served;
        for (const QString &name : CatalogueFiles) {
            served[name] = serverCatalogue(name);
            player.server.setReply("/mirror/" + name.toLatin1(), Player::complete(served[name]));
        }
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);

        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", Completed, CompletedMessage, "close"}));
        for (const QString &name : CatalogueFiles)
            QCOMPARE(player.dir.read(name), withCrLf(served[name]));
        // The version file is stored as the mirror sent it, "2.0" with no line end.
        QCOMPARE(player.dir.read("quillomain.ver"), QByteArray("2.0"));
    }

    void secureServer_data()
    {
        QTest::addColumn<QString>("certificateHost");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("statusStart");

        // Only the trusted row expects a completed download; the others expect one status line
        // that starts with the given text.
        QTest::newRow("trusted") << Host << true << QString();
        QTest::newRow("authority not trusted") << Host << false
                                               << QStringLiteral("status:   Status: Update check failed: SSL certificate problem");
        QTest::newRow("certificate for another host") << QStringLiteral("other.example") << true
                                                      << QStringLiteral("status:   Status: Update check failed: ");
    }

    // "https://host": the check and the downloads over TLS, with the certificate checked;
    // one that cannot be trusted fails the check with the reason on the status line.
    void secureServer()
    {
        QFETCH(QString, certificateHost);
        QFETCH(bool, trusted);
        QFETCH(QString, statusStart);

        // Certificates issued for certificateHost; for "other.example" the name does not match the
        // host the update asks for.
        const TestCertificates certificates(certificateHost);
        QVERIFY(certificates.isValid());
        Player player("https://" + Host);
        // Takes TLS requests and passes them on to the loopback server's port, recording each
        // tunnel target.
        const LoopbackTlsProxy tls(player.server.port(), certificates.serverCertificateFile(),
                                   certificates.serverKeyFile());
        qputenv("https_proxy", tls.proxyUrl());
        // The test authority is given only when trusted, so in the other row the chain cannot be
        // checked.
        if (trusted)
            player.update->setCertificateAuthorities(certificates.authorityFile());
        player.serveVersion("2.0");
        const QMap<QString, QByteArray> served = player.serveCatalogue();
        const auto filesBefore = player.files();
        player.update->StartUpdateCheck();

        if (statusStart.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);
            QCOMPARE(player.log,
                     (QStringList{"ask", "disabled", Downloading, "enabled", Completed, CompletedMessage, "close"}));
            for (const QString &name : CatalogueFiles)
                QCOMPARE(player.dir.read(name), withCrLf(served[name]));
            // Seven tunnels: one for the version file and one for each of the six catalogue files.
            QCOMPARE(tls.tunnels().size(), 7);
            QCOMPARE(tls.tunnels().first(), QByteArray("catalogue.example:443"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);
            QCOMPARE(player.log.size(), 1);
            QVERIFY2(player.log[0].startsWith(statusStart), qPrintable(player.log[0]));
            QCOMPARE(player.files(), filesBefore);
            // A failed certificate check sends no request on to the server and changes no file.
            QVERIFY(player.server.requests().isEmpty());
        }
        QVERIFY(player.leftoversGone());
    }

    void captivePortal_data()
    {
        QTest::addColumn<bool>("redirects");
        // Every path, the version file included, redirects to portal.example/login, which through
        // the proxy is the /login reply.
        QTest::newRow("every request redirected to a login page") << true;
        QTest::newRow("every request answered with a login page") << false;
    }

    // The network of a hotel or a train answers every request with its login page, directly or
    // through a redirect: that is no version, nothing is asked, nothing changes, and the status
    // line says why the update did not happen.
    void captivePortal()
    {
        QFETCH(bool, redirects);
        Player player;
        Reply loginPage = Player::complete("<!DOCTYPE html>\n<html><head><title>Welcome aboard</title></head>\n<body>"
                                           + QByteArray(3000, 'x') + "</body></html>\n");
        // Declared as HTML, with over 3000 bytes, which passes the size limit.
        loginPage.contentType = "text/html";
        for (const QString &name : QStringList{"quillomain.ver"} + CatalogueFiles)
            player.server.setReply("/data/" + name.toLatin1(), redirects ? redirect("http://portal.example/login") : loginPage);
        player.server.setReply("/login", loginPage);
        const auto filesBefore = player.files();
        const auto listsBefore = player.lists();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(!player.update->http1->isBusy(), PatienceMs);

        // The check stops at the version file, with only the status line saying no station list
        // came.
        QCOMPARE(player.log, QStringList{NotACatalogue});
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.lists(), listsBefore);
        QVERIFY(player.leftoversGone());
    }

    void downloadThatIsNoCatalogueChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");

        // An HTML page of over 2000 bytes, past the size limit, served in place of a catalogue
        // file.
        const QByteArray page = "<!DOCTYPE html>\n<html>\n<body>\n" + QByteArray(2000, 'x') + "\n</body>\n</html>\n";
        QByteArray oneLinkNotPlayable = serverCatalogue("sys2.dat");
        // Replaces the first stored link, up to its LF, with a link of another scheme, keeping the
        // other 29 lines.
        oneLinkNotPlayable.replace(0, oneLinkNotPlayable.indexOf('\n'), EncodeLinkForStorage("javascript://alert(1)"));
        QByteArray controlInALink = serverCatalogue("sys2.dat");
        controlInALink.replace(0, controlInALink.indexOf('\n'), EncodeLinkForStorage("http://127.0.0.1/a\x1b[2Jb"));
        QByteArray schemeOnly = serverCatalogue("sys2.dat");
        schemeOnly.replace(0, schemeOnly.indexOf('\n'), EncodeLinkForStorage("http://"));
        QByteArray controlInAName = serverCatalogue("radio.dat");
        // Puts a control byte in place of the space after "new" in the first name, keeping the
        // size at 1500.
        controlInAName[3] = '\x07';
        QByteArray emptyName = serverCatalogue("radio.dat");
        // Adds an empty first name, then moves the final LF onto the last padding byte, so the
        // file stays 1500 bytes and ends in LF.
        emptyName.insert(0, '\n');
        emptyName.chop(1);
        emptyName[emptyName.size() - 1] = '\n';

        QTest::newRow("names file is a page") << "radio.dat" << page;
        QTest::newRow("links file is a page") << "sys2.dat" << page;
        QTest::newRow("a link of a scheme the player does not play") << "sys2.dat" << oneLinkNotPlayable;
        QTest::newRow("a link with a control character") << "sys2.dat" << controlInALink;
        QTest::newRow("a link of a scheme alone") << "sys2.dat" << schemeOnly;
        QTest::newRow("a name with a control character") << "radio.dat" << controlInAName;
        QTest::newRow("an empty name") << "radio.dat" << emptyName;
        // Replaces byte 10 with a zero byte; the length 1 is needed, or "\0" would be read as an
        // empty string.
        QTest::newRow("a zero byte in a names file") << "radio.dat" << serverCatalogue("radio.dat").replace(10, 1, "\0", 1);
        // 31 names against the 30 links in sys2.dat.
        QTest::newRow("more names than links") << "radio.dat" << serverCatalogue("radio.dat") + "one more\n";
        // 31 links against the 30 names in radio.dat.
        QTest::newRow("more links than names") << "sys2.dat" << serverCatalogue("sys2.dat") + EncodeLinkForStorage("http://127.0.0.1/x") + '\n';
    }

    // Every downloaded file must be what it claims, and names and links of a category must
    // pair up: anything else installs nothing and says that no station list came.
    void downloadThatIsNoCatalogueChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        player.server.setReply("/data/" + file.toLatin1(), Player::complete(content));
        const auto filesBefore = player.files();
        const auto listsBefore = player.lists();
        player.update->StartUpdateCheck();
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven(), PatienceMs);

        // No not-completed status here: the station-list status line and the failure message
        // alone.
        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", NotACatalogue, FailedMessage}));
        QVERIFY(player.update->DownloadFailed());
        QCOMPARE(player.files(), filesBefore);
        QCOMPARE(player.lists(), listsBefore);
        QVERIFY2(player.leftoversGone(), qPrintable(player.leftovers().join(u' ')));
    }

    // Two players updating one folder at the same time each download into files of their own:
    // neither reads, or removes, what the other is still receiving.
    void twoUpdatesOnOneFolder()
    {
        Player player;
        player.serveVersion("2.0");
        const QMap<QString, QByteArray> served = player.serveCatalogue();
        // A second update on the same folder, with its own lists, log and recorders, so its run is
        // checked apart from the first.
        StationList tv, radio, cams;
        QStringList otherLog;
        RecordingDialogs otherDialogs(otherLog);
        RecordingWindows otherWindows(otherLog);
        CatalogueUpdate other(player.dir.path(), Host, tv, radio, cams, otherDialogs, otherWindows);
        player.update->StartUpdateCheck();
        other.StartUpdateCheck();
        // Waits until both runs have ended; both answer yes and must complete.
        QTRY_VERIFY_WITH_TIMEOUT(player.verdictGiven() && otherLog.contains(Completed), PatienceMs);

        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading, "enabled", Completed, CompletedMessage, "close"}));
        // The second run must end exactly as the first, with the same messages in the same order.
        QCOMPARE(otherLog, player.log);
        for (const QString &name : CatalogueFiles)
            QCOMPARE(player.dir.read(name), withCrLf(served[name]));
        QVERIFY2(player.leftoversGone(), qPrintable(player.leftovers().join(u' ')));
    }

    void closedDuringDownload()
    {
        Player player;
        player.serveVersion("2.0");
        player.serveCatalogue();
        // A stream that never ends keeps its transfer running, its temporary file growing.
        Reply endless;
        endless.mode = Mode::Endless;
        endless.loopBody = "station\n";
        endless.bytesPerSecond = 20000;
        player.server.setReply("/data/radio.dat", endless);
        const auto filesBefore = player.files();

        player.update->StartUpdateCheck();
        // Waits until one file beyond the watched ones exists, the download's temporary file.
        QTRY_VERIFY_WITH_TIMEOUT(player.leftovers().size() == 1, PatienceMs);
        // Destroys the update in the middle of the transfer; the lists and recorders it uses
        // outlive it.
        player.update.reset();

        // Destruction must close the connection to the server and remove the temporary file.
        QVERIFY(player.server.waitForOpenConnections(0, PatienceMs));
        // The log stops at the downloading status: no enabling, no verdict and no close after the
        // update is gone.
        QCOMPARE(player.log, (QStringList{"ask", "disabled", Downloading}));
        QCOMPARE(player.files(), filesBefore);
        QVERIFY(player.leftoversGone());
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestCatalogueUpdate)
#include "test_catalogue_update.moc"
