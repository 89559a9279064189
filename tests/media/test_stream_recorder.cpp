/*
 * Drives a StreamRecorder with the calls a live connection makes (opened, sound, titles,
 * interruptions, moves, close) and checks, through filesUnder and COMPARE_FILES, which files it
 * leaves in a fresh temporary folder and what each holds. A recording begins with start, whose
 * empty result means it began, and ends by stop, by the stream closing or by a write failure
 * reported through the failed signal. The remaining tests check the free helpers that turn station
 * names, titles and content types into file names and refuse paths that would leave the record
 * folder.
 */
#include "FileFaults.h"
#include "RecordingFileName.h"
#include "StreamRecorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

#include <thread>

namespace {

// Sound bytes that tell their origin apart: a run of one byte value.
QByteArray sound(char value, int size = 1000)
{
    // One value repeated size times, so a concatenation shows which calls a file's bytes came
    // from.
    return QByteArray(size, value);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as a marker unlike any run of one byte, so a comparison
    // fails rather than matching empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file under the folder, by its path relative to it, and its bytes.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    // Hidden is included so a name starting with a dot still shows up in the comparison.
    const QStringList names = root.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        files.insert(name, contentOf(root.filePath(name)));
    const QStringList subfolders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &subfolder : subfolders) {
        // Recurses into each subfolder and prefixes its files with the subfolder's name, giving
        // keys such as incomplete/Outro.mp3.
        const QMap<QString, QByteArray> inner = filesUnder(root.filePath(subfolder));
        for (auto file = inner.cbegin(); file != inner.cend(); ++file)
            files.insert(subfolder + u'/' + file.key(), file.value());
    }
    return files;
}

} // namespace

// The names first: a difference in the bytes alone is too long to show.
#define COMPARE_FILES(folder, expected)                                                            \
    do {                                                                                           \
        const QMap<QString, QByteArray> actual = filesUnder(folder);                               \
        QCOMPARE(actual.keys(), (expected).keys());                                                \
        QCOMPARE(actual, expected);                                                                \
    } while (false)

// The recorder fed as the live connection feeds it: sound and titles in order, into files of
// a temporary folder.
class TestStreamRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for each test; replacing the pointer destroys the previous one, which
        // removes its files.
        m_dir = std::make_unique<QTemporaryDir>();
        // Only a path: the station folder is not made here but left to the recorder, or to the
        // test that needs it to exist.
        m_station = m_dir->filePath(QStringLiteral("Radio Loopback"));
    }

    // Each title's bytes in a file of its own; the first track and the one the stop cut
    // are in the incomplete folder.
    void splitsTheStreamByTitle()
    {
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", "Loopback FM");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        // Sound after the start but before any title goes into the file the next title names.
        recorder.soundReceived(sound('a'));
        recorder.titleReceived("Artist 1 - Song 1");
        recorder.soundReceived(sound('b', 500));
        // Two pieces under one title land in one file, in order.
        recorder.soundReceived(sound('B', 700));
        recorder.titleReceived("Artist 2 - Song 2");
        recorder.soundReceived(sound('c'));
        recorder.titleReceived("Artist 2 - Song 2");  // sent again: not a change
        recorder.soundReceived(sound('C'));
        recorder.titleReceived("Artist 3 - Song 3");
        recorder.soundReceived(sound('d'));
        // The stop cuts the third track, so its file goes to incomplete; the sound after the stop
        // is written nowhere.
        recorder.stop();
        recorder.soundReceived(sound('e'));

        // The first track is incomplete because the recording began inside it; only a track both
        // begun and ended by title changes lies outside the incomplete folder.
        const QMap<QString, QByteArray> expected = {
            {"incomplete/Artist 1 - Song 1.mp3", sound('a') + sound('b', 500) + sound('B', 700)},
            {"Artist 2 - Song 2.mp3", sound('c') + sound('C')},
            {"incomplete/Artist 3 - Song 3.mp3", sound('d')},
        };
        COMPARE_FILES(m_station, expected);
        // The stop ended the recording.
        QVERIFY(!recorder.isRecording());
    }

    // Started in the middle of a track: it is not whole; the end of the stream (a station
    // change, say) cuts the last one and ends the recording.
    void startedInTheMiddleOfATrackAndEndedByTheStream()
    {
        StreamRecorder recorder;
        QSignalSpy ended(&recorder, &StreamRecorder::ended);
        // audio/aacp gives the .aac extension.
        recorder.streamOpened("audio/aacp", {});
        recorder.titleReceived("Playing Before");
        // Sound before the start is not recorded, so x appears in no file.
        recorder.soundReceived(sound('x'));
        // The title already known names the first file, which holds only sound from after the
        // start.
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        recorder.soundReceived(sound('y'));
        recorder.titleReceived("Whole One");
        recorder.soundReceived(sound('z'));
        recorder.titleReceived("Cut One");
        recorder.soundReceived(sound('w'));
        // The close ends the recording as a stop would: Cut One goes to incomplete and ended is
        // emitted once.
        recorder.streamClosed();

        const QMap<QString, QByteArray> expected = {
            {"incomplete/Playing Before.aac", sound('y')},
            {"Whole One.aac", sound('z')},
            {"incomplete/Cut One.aac", sound('w')},
        };
        COMPARE_FILES(m_station, expected);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!recorder.isRecording());
    }

    // A title that comes again later is a new file beside the first.
    void aTakenNameGetsANumber()
    {
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", {});
        // Intro is current at the start but gets no sound before Jingle arrives, so no Intro file
        // is made, and Jingle, begun by a title change, counts as whole.
        recorder.titleReceived("Intro");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        for (const char *title : {"Jingle", "Song", "Jingle", "Song", "Jingle", "Outro"}) {
            recorder.titleReceived(title);
            recorder.soundReceived(QByteArray(title));
        }
        recorder.stop();
        // Repeats of a name get (2), then (3), in the order they come; Outro is cut by the stop.
        const QMap<QString, QByteArray> expected = {
            {"Jingle.mp3", "Jingle"},   {"Song.mp3", "Song"},           {"Jingle (2).mp3", "Jingle"},
            {"Song (2).mp3", "Song"},   {"Jingle (3).mp3", "Jingle"},   {"incomplete/Outro.mp3", "Outro"},
        };
        COMPARE_FILES(m_station, expected);
    }

    // The connection drops and comes back with the title it had: the file goes on.
    void aReconnectDoesNotCutTheFile()
    {
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", {});
        // First gets no sound before Long Song, so it leaves no file.
        recorder.titleReceived("First");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        recorder.titleReceived("Long Song");
        recorder.soundReceived(sound('1'));
        // The interruption and reopening do not close the file: a title equal to the one before
        // the drop continues it, and Long Song ends whole, cut by Next.
        recorder.streamInterrupted();
        recorder.streamOpened("audio/mpeg", {});
        recorder.titleReceived("Long Song");
        recorder.soundReceived(sound('2'));
        recorder.titleReceived("Next");
        recorder.stop();
        // A title change just before the stop leaves no empty file.
        const QMap<QString, QByteArray> expected = {{"Long Song.mp3", sound('1') + sound('2')}};
        COMPARE_FILES(m_station, expected);
    }

    // The listener moves in what is kept: the track being written is cut there, and the one
    // after the move begins in its middle, though its title is the same.
    void aMoveCutsTheTrack()
    {
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", {});
        recorder.titleReceived("Before");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        recorder.soundReceived(sound('a'));
        recorder.titleReceived("Whole");
        recorder.soundReceived(sound('b'));
        // The move cuts Whole, so its file goes to incomplete even though a title change began it.
        recorder.streamMoved();
        // Sound after the move goes to a new file under the same title, numbered (2) and
        // incomplete because it starts mid-track.
        recorder.soundReceived(sound('c'));
        recorder.titleReceived("Next");
        recorder.soundReceived(sound('d'));
        // After gets no sound before the stop, so no file is made and Next stays whole.
        recorder.titleReceived("After");
        recorder.stop();

        const QMap<QString, QByteArray> expected = {
            {"incomplete/Before.mp3", sound('a')},
            {"incomplete/Whole.mp3", sound('b')},
            {"incomplete/Whole (2).mp3", sound('c')},
            {"Next.mp3", sound('d')},
        };
        COMPARE_FILES(m_station, expected);
    }

    // A stream without titles: the station's name and the start time, a new file each hour,
    // none of them incomplete.
    void withoutTitlesAFileAnHour()
    {
        // The recorder reads the time through this clock, so the test steps it instead of waiting.
        QDateTime now(QDate(2026, 12, 13), QTime(21, 58, 30));
        StreamRecorder recorder([&now] { return now; });
        recorder.streamOpened("audio/ogg", {});
        // The slash in the station name becomes an underscore in the file names; the colon after
        // its first letter stays.
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio: Loopback/Night")));
        recorder.soundReceived(sound('1'));
        // 21:58:30 plus 59 minutes is 22:57:30, still within the first hour, so '2' joins the
        // first file.
        now = now.addSecs(59 * 60);
        recorder.soundReceived(sound('2'));
        // One more minute reaches 22:58:30, an hour from the start, so '3' opens a file named for
        // that minute; '4', at 23:28:30, joins it.
        now = now.addSecs(60);
        recorder.soundReceived(sound('3'));
        now = now.addSecs(30 * 60);
        recorder.soundReceived(sound('4'));
        recorder.stop();

        const QMap<QString, QByteArray> expected = {
            {"Radio: Loopback_Night 2026-12-13 21-58.ogg", sound('1') + sound('2')},
            {"Radio: Loopback_Night 2026-12-13 22-58.ogg", sound('3') + sound('4')},
        };
        COMPARE_FILES(m_station, expected);
    }

    // The bytes that came before the first title belong to the track it names.
    void theFirstTitleNamesTheFirstFile()
    {
        StreamRecorder recorder;
        // Starting before the stream is opened is accepted; the type given afterwards still sets
        // the extension.
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        recorder.streamOpened("audio/mpeg", {});
        recorder.soundReceived(sound('a'));
        recorder.titleReceived("Already Playing");
        recorder.soundReceived(sound('b'));
        recorder.titleReceived("Next");
        recorder.soundReceived(sound('c'));
        recorder.stop();
        const QMap<QString, QByteArray> expected = {
            {"incomplete/Already Playing.mp3", sound('a') + sound('b')},
            {"incomplete/Next.mp3", sound('c')},
        };
        COMPARE_FILES(m_station, expected);
    }

    // The disk fills up while the connection's worker writes: the recording stops, what was
    // written stays, and the message reaches the GUI thread through its event loop.
    void aFullDiskStopsTheRecording()
    {
        StreamRecorder recorder;
        QStringList messages;
        bool onGuiThread = false;
        connect(&recorder, &StreamRecorder::failed, this, [&](const QString &message) {
            messages.append(message);
            // Records whether the slot ran on the test object's thread rather than the worker's.
            onGuiThread = QThread::currentThread() == thread();
        });
        recorder.streamOpened("audio/mpeg", {});
        recorder.titleReceived("Before");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        {
            // Within this scope writes stop at 2500 bytes: the first two sounds fit, the third
            // gets 500 of its 1000 bytes in, and the failure stops the recording.
            const FileSizeLimit fullDisk(2500);
            // Sound arrives on a thread of its own, as from the connection's worker, not the
            // thread the recorder lives on.
            std::thread worker([&recorder] {
                for (int i = 0; i < 5; ++i)
                    recorder.soundReceived(sound(char('0' + i)));
            });
            worker.join();
        }
        QVERIFY(!recorder.isRecording());
        // QTRY_COMPARE spins the event loop, which is how the failed signal from the worker
        // reaches the slot.
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY(onGuiThread);
        const QString file = QDir(m_station).filePath(QStringLiteral("incomplete/Before.mp3"));
        QVERIFY2(messages[0].startsWith(QStringLiteral("Recording stopped: unable to write to ") + file), qPrintable(messages[0]));
        QCOMPARE(contentOf(file), sound('0') + sound('1') + sound('2', 500));

        // After the failure, further sound is dropped and the file stays at 2500 bytes.
        recorder.soundReceived(sound('9'));
        QCOMPARE(contentOf(file).size(), 2500);
    }

    void anUnwritableFolderStopsTheRecording()
    {
        StreamRecorder recorder;
        QSignalSpy failed(&recorder, &StreamRecorder::failed);
        // The station folder exists but is set to read and execute only, so start succeeds and
        // only the first write fails.
        QVERIFY(QDir().mkpath(m_station));
        ::chmod(QFile::encodeName(m_station).constData(), 0555);
        const WithoutRootPowers asAUser;
        recorder.streamOpened("audio/mpeg", {});
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        recorder.soundReceived(sound('a'));
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.at(0).at(0).toString().startsWith(QStringLiteral("Recording stopped: unable to write to ") + m_station));
        QVERIFY(!recorder.isRecording());
        // The failed write leaves no file behind, not even an empty one.
        QVERIFY(filesUnder(m_station).isEmpty());
    }

    void aFolderThatCannotBeMadeRefusesTheStart()
    {
        // A regular file stands where the station folder's parent should be, so the folder cannot
        // be made and start refuses at once, naming that file.
        QFile blocking(m_dir->filePath(QStringLiteral("file")));
        QVERIFY(blocking.open(QIODevice::WriteOnly));
        StreamRecorder recorder;
        const std::optional<QString> refusal = recorder.start(blocking.fileName() + QStringLiteral("/Station"), {});
        QVERIFY(refusal);
        QVERIFY(refusal->contains(blocking.fileName()));
        QVERIFY(!recorder.isRecording());
    }

    void namesAreMadeSafe_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Artist - Title" << "Artist - Title.mp3";
        QTest::newRow("slash") << "AC/DC - Back/In/Black" << "AC_DC - Back_In_Black.mp3";
        // Control characters turn into spaces; the one at the end leaves no trailing space.
        QTest::newRow("control characters") << QString("Line\nBreak\tTab\x01") << "Line Break Tab.mp3";
        // Leading dots and colons are stripped, with spaces among them, until a character that is
        // neither; if nothing is left, the name is Untitled.
        QTest::newRow("leading dots") << "..hidden" << "hidden.mp3";
        QTest::newRow("only dots") << "..." << "Untitled.mp3";
        QTest::newRow("leading colons") << ":wumpscut: - Totmacher" << "wumpscut: - Totmacher.mp3";
        QTest::newRow("dots and colons") << ". :.: x" << "x.mp3";
        // Slashes become underscores before the leading dots go, so ".._.._etc_passwd" loses its
        // first two dots and keeps no path separator.
        QTest::newRow("parent folder") << "../../etc/passwd" << "_.._etc_passwd.mp3";
        QTest::newRow("empty") << "" << "Untitled.mp3";
        // 196 letters and .mp3 make the 200 bytes allowed.
        QTest::newRow("long ASCII") << QString(300, u'x') << QString(196, u'x') + ".mp3";
        // Two bytes each in UTF-8: 98 of them and the extension make 200.
        QTest::newRow("long two-byte") << QString(150, QChar(0xe9)) << QString(98, QChar(0xe9)) + ".mp3";
        // The repeated run is shortened by whole repetitions rather than split inside one, keeping
        // the name with its extension within the bound.
        QTest::newRow("long with emoji") << QString(49, QChar(0x3b1)) + QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(30)
                                          << QString(49, QChar(0x3b1)) + QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(24)
                + ".mp3";
    }

    void namesAreMadeSafe()
    {
        QFETCH(QString, base);
        QFETCH(QString, name);
        // The bound is on the UTF-8 bytes of the whole name with its extension, not on the number
        // of characters.
        const QString safe = SafeFileName(base, QStringLiteral("mp3"));
        QCOMPARE(safe, name);
        QVERIFY(safe.toUtf8().size() <= MaxFileNameBytes);
        // A suffix such as a repeat number survives shortening: it sits before the extension and
        // the name still fits the bound.
        const QString numbered = SafeFileName(base, QStringLiteral("mp3"), QStringLiteral(" (12)"));
        QVERIFY(numbered.endsWith(QStringLiteral(" (12).mp3")));
        QVERIFY(numbered.toUtf8().size() <= MaxFileNameBytes);
    }

    // Station names and titles as some stations send them. The station's folder is made as
    // the player makes it, from the record folder and the station's name. Whatever they hold,
    // the recording is one file inside the record folder (never in the folder the player runs
    // in), no name on the way to it begins with a dot or a colon, and it holds what was sent.
    void hostileNamesStayInTheRecordFolder_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("band with colons") << "Radio" << QByteArray(":wumpscut: - Totmacher");
        QTest::newRow("station with colons, no titles") << ":: Chill ::" << QByteArray();
        QTest::newRow("colon and a letter") << ":x" << QByteArray(":x");
        QTest::newRow("two colons") << "::" << QByteArray("::");
        QTest::newRow("hidden") << ".hidden" << QByteArray(".hidden");
        QTest::newRow("parent folder") << ".." << QByteArray("..");
        QTest::newRow("path out of the folder") << "a/../../b" << QByteArray("a/../../b");
        QTest::newRow("dot and colon mixed") << ". :.:x" << QByteArray(":.:. x");
        QTest::newRow("control characters") << QString(":\x01\n:x\t") << QByteArray("\x7f:\r\n.x");
        QTest::newRow("very long") << QString(300, u':') + QString(300, u'x') << QByteArray(400, ':') + QByteArray(400, 'y');
    }

    void hostileNamesStayInTheRecordFolder()
    {
        QFETCH(QString, station);
        QFETCH(QByteArray, title);
        // An empty working folder, so anything resolved against it, instead of the record folder,
        // would leave a trace there.
        QTemporaryDir workingFolder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingFolder.path()));
        const QString recordFolder = m_dir->filePath(QStringLiteral("Recordings"));
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", {});
        if (!title.isEmpty())
            recorder.titleReceived(title);
        const std::optional<QString> refusal =
            recorder.start(QDir(recordFolder).filePath(SafeFileName(station, {})), station);
        recorder.soundReceived(sound('s'));
        recorder.stop();
        // The old working folder is restored before any check, since a failing check returns from
        // the test at once.
        QVERIFY(QDir::setCurrent(before));

        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
        // Nothing was made relative to the working folder.
        QCOMPARE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        const QMap<QString, QByteArray> files = filesUnder(recordFolder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first(), sound('s'));
        // Every part of the path below the record folder is checked, the station folder and any
        // incomplete folder included.
        for (const QString &name : files.firstKey().split(u'/')) {
            QVERIFY2(!name.startsWith(u'.') && !name.startsWith(u':'), qPrintable(files.firstKey()));
            QVERIFY(name.toUtf8().size() <= MaxFileNameBytes);
        }
    }

    void pathsOutOfTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty name") << "/music" << "";
        QTest::newRow("this folder") << "/music" << ".";
        QTest::newRow("parent folder") << "/music" << "..";
        QTest::newRow("into another folder") << "/music" << "a/../../b";
        // A name starting with a colon would be taken by Qt as a resource path, not a file on
        // disk.
        QTest::newRow("a resource of Qt") << "/music" << ":x";
        QTest::newRow("folder that is a resource") << ":: Chill ::" << "x.mp3";
        // A relative folder is refused too, as it would resolve against the working folder.
        QTest::newRow("relative folder") << "music" << "x.mp3";
    }

    void pathsOutOfTheFolderAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(FileInFolder(folder, name), std::nullopt);
        // A plain name in an absolute folder gives the joined path, so the refusals above do not
        // come from refusing everything.
        QCOMPARE(FileInFolder(QStringLiteral("/music"), QStringLiteral("x.mp3")), QStringLiteral("/music/x.mp3"));
    }

    // A folder that Qt would look for among its resources is refused before anything is made.
    void aFolderOutsideTheFileSystemRefusesTheStart()
    {
        QTemporaryDir workingFolder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingFolder.path()));
        StreamRecorder recorder;
        // The folder starts with a colon, so Qt would take it for a resource path; the refusal
        // comes before anything is made in the working folder.
        const std::optional<QString> refusal = recorder.start(QStringLiteral(":: Chill ::"), QStringLiteral(":: Chill ::"));
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(refusal);
        QVERIFY2(refusal->startsWith(QStringLiteral("Recording stopped: unable to write to :: Chill ::")), qPrintable(*refusal));
        QVERIFY(!recorder.isRecording());
        QCOMPARE(QDir(workingFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Titles are bytes with no charset: UTF-8 when valid, Windows-1252 otherwise.
    void titlesInEitherCharsetNameTheirFiles()
    {
        StreamRecorder recorder;
        recorder.streamOpened("audio/mpeg", {});
        recorder.titleReceived("Start");
        QVERIFY(!recorder.start(m_station, QStringLiteral("Radio Loopback")));
        // Valid UTF-8, taken as it is.
        recorder.titleReceived("Caf\xc3\xa9 Utf");
        recorder.soundReceived(sound('u'));
        // This byte is not valid UTF-8, so the title is read as Windows-1252 and names a file with
        // the same letter as the UTF-8 title.
        recorder.titleReceived("Caf\xe9 Latin");
        recorder.soundReceived(sound('l'));
        // End gets no sound, so it leaves no file; the checks look up only the two named files.
        recorder.titleReceived("End");
        recorder.stop();
        const QMap<QString, QByteArray> files = filesUnder(m_station);
        QCOMPARE(files.value(QString::fromUtf8("Caf\xc3\xa9 Utf.mp3")), sound('u'));
        QCOMPARE(files.value(QString::fromUtf8("Caf\xc3\xa9 Latin.mp3")), sound('l'));
    }

    void extensionsFollowTheContentType_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("extension");
        QTest::newRow("mpeg") << QByteArray("audio/mpeg") << "mp3";
        // The type is matched without regard to case, and anything after the semicolon is ignored.
        QTest::newRow("with parameters") << QByteArray("Audio/MPEG; charset=binary") << "mp3";
        QTest::newRow("aac plus") << QByteArray("audio/aacp") << "aac";
        QTest::newRow("ogg") << QByteArray("application/ogg") << "ogg";
        // A type with no known extension, or none at all, gives bin.
        QTest::newRow("unknown") << QByteArray("application/octet-stream") << "bin";
        QTest::newRow("none") << QByteArray() << "bin";
    }

    void extensionsFollowTheContentType()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QString, extension);
        QCOMPARE(ExtensionForContentType(contentType), extension);
    }

private:
    // Recreated by init before each test; destroying it removes the folder and every file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the station folder inside m_dir.
    QString m_station;
};

// A QCoreApplication without a GUI supplies the event loop that delivers the failed signal.
QTEST_GUILESS_MAIN(TestStreamRecorder)
#include "test_stream_recorder.moc"
