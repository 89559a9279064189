/*
 * Checks TimeshiftStore, which keeps the bytes of a live stream with the time each piece came, and
 * TimeshiftReader, which plays them back from a position. Each test appends a known byte pattern
 * through appendPattern, so each piece carries on where the store's newest position ends. It then
 * compares what a reader gets with pattern() over the same range. smallLimits gives 1000-byte
 * blocks and 3000 bytes of memory, so a few KiB move into the file many times. A read at the
 * newest byte waits for more and gets 0 after finish(), so tests call finish() before readToEnd.
 */
#include "FileFaults.h"
#include "TimeshiftReader.h"
#include "TimeshiftStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <thread>

namespace {

// A byte for each position that repeats neither with the block size nor with the pieces the
// bytes come in, so that a byte lost, repeated or read from the wrong place shows.
char patternAt(qint64 position)
{
    // Position 2 gives 262 & 0xff = 6, and position 977 gives (127987 + 1) & 0xff = 244.
    return char((position * 131 + position / 977) & 0xff);
}

QByteArray pattern(qint64 from, qint64 count)
{
    // Uninitialized is enough because every byte is written in the loop; from is the stream
    // position of the first byte.
    QByteArray bytes(count, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i)
        bytes[i] = patternAt(from + i);
    return bytes;
}

// Small blocks, so that a few KiB cross the seam between memory and file many times.
TimeshiftStore::Limits smallLimits(qint64 windowMs = 60 * 60 * 1000)
{
    return {.windowMs = windowMs, .memoryBytes = 3000, .blockBytes = 1000, .maxTitles = 3};
}

void appendPattern(TimeshiftStore &store, qint64 count, qint64 whenMs)
{
    // Starting the pattern at the newest position makes the whole stream equal pattern(0, total),
    // and any slice of it pattern(position, length); whenMs is the time the store records for the
    // piece.
    const qint64 from = store.newest().position;
    store.append(pattern(from, count), whenMs);
}

// Everything from the reader's position to the end of a finished stream.
QByteArray readToEnd(TimeshiftReader &reader, qint64 chunk)
{
    QByteArray all;
    QByteArray buffer(chunk, Qt::Uninitialized);
    for (;;) {
        // A result of 0 or less ends the loop: 0 once a finished stream is used up, and -1 from a
        // cancelled reader, so a cancel also ends it.
        const qint64 got = reader.read(buffer.data(), chunk);
        if (got <= 0)
            return all;
        all.append(buffer.constData(), got);
    }
}

// The links this process holds to files in a folder (a file without a name shows there too).
QList<QString> openFilesIn(const QString &folder)
{
    QList<QString> found;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        // For a file whose name was removed, the link target still starts with the old folder
        // path; the descriptor's own path is returned, so stat on it reaches the open file even
        // without a name.
        const QString target = QFile::symLinkTarget(descriptors.filePath(entry));
        if (target.startsWith(folder + u'/'))
            found.append(descriptors.filePath(entry));
    }
    return found;
}

QStringList namesIn(const QString &folder)
{
    // Hidden is needed so names starting with a dot, such as the leftovers in
    // removesALeftNamedFile, are listed; QDir sorts the list by name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// The bytes of a live station kept to be played again: every byte once, across the seam
// between memory and file, at most a window of time, a full disk costing only the window,
// the file gone with the store, and the title that was on at each moment.
class TestTimeshiftStore : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a start position and a read size; the starts sit on block edges, one past
    // them, and on either side of where the file ends and memory begins.
    void readsEveryByteOnceAcrossTheSeam_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("chunk");

        // 20,500 bytes: blocks 0 to 17 in the file, 18 to 20 in memory.
        QTest::newRow("from the first byte, one at a time") << qint64(0) << qint64(1);
        QTest::newRow("from the first byte, in large reads") << qint64(0) << qint64(4096);
        QTest::newRow("the end of a file block") << qint64(999) << qint64(2);
        QTest::newRow("a block's length, off its start") << qint64(1001) << qint64(1000);
        QTest::newRow("the last byte of the file") << qint64(17999) << qint64(7);
        QTest::newRow("across the seam") << qint64(17500) << qint64(1000);
        QTest::newRow("the first byte in memory") << qint64(18000) << qint64(3);
        QTest::newRow("the last byte") << qint64(20499) << qint64(100);
    }
    void readsEveryByteOnceAcrossTheSeam()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, chunk);
        QTemporaryDir cache;
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits());
        // The seven piece sizes fall below, on and above the 1000-byte block; qMin trims the last
        // piece so the stream ends at exactly 20,500 bytes.
        const qint64 sizes[] = {1, 7, 333, 999, 1000, 1001, 2500};
        // Times 10 ms apart keep everything well inside the one-hour window, so nothing is dropped
        // and only the memory limit moves blocks to the file.
        qint64 when = 0;
        for (int i = 0; store->newest().position < 20500; ++i)
            appendPattern(*store, qMin(sizes[i % 7], 20500 - store->newest().position), when += 10);
        store->finish();
        // The checks expect the 18 full blocks in the file and memory counted as three whole
        // blocks, 3,000, though block 20 holds only 500 bytes.
        QCOMPARE(store->usage().fileBytes, 18000);
        QCOMPARE(store->usage().memoryBytes, 3000);

        TimeshiftReader reader(store, start);
        QCOMPARE(readToEnd(reader, chunk), pattern(start, 20500 - start));
        // After reading to the end, the reader's position is the stream's end, whatever the start.
        QCOMPARE(reader.position(), 20500);
    }

    // libmpv reads on its own thread while the connection writes on another.
    void readsWhileTheStationSends()
    {
        QTemporaryDir cache;
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits());
        // 300,000 bytes is far more than memory holds, so the reader keeps meeting blocks that
        // moved to the file while it read.
        constexpr qint64 Total = 300000;
        std::thread station([&store] {
            for (qint64 i = 0; store->newest().position < Total; ++i)
                appendPattern(*store, qMin(1 + (i * 7919) % 2000, Total - store->newest().position), i);
            // Without finish() the reader would wait at the end, and readToEnd would not return.
            store->finish();
        });
        TimeshiftReader reader(store, 0);
        const QByteArray read = readToEnd(reader, 1500);
        // The join comes after the read, since the read ends only after the thread's finish().
        station.join();
        QCOMPARE(read.size(), Total);
        QCOMPARE(read, pattern(0, Total));
    }

    void keepsAWindowOfTime()
    {
        QTemporaryDir cache;
        // With a 10 s window, 100 pieces of 1000 bytes come one per second, so piece n starts at
        // byte n*1000 and came at n*1000 ms.
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits(10000));
        for (qint64 second = 0; second < 100; ++second)
            appendPattern(*store, 1000, second * 1000);
        // What came from 89 s on, when the newest came at 99 s.
        QCOMPARE(store->oldest(), (TimeshiftStore::Moment{89000, 89000}));
        // Moments give position, then time: the newest is the stream's end, 100,000, at the last
        // piece's 99 s; 99 s less the 10 s window puts the oldest at 89 s, so 11,000 bytes are
        // kept.
        QCOMPARE(store->newest(), (TimeshiftStore::Moment{100000, 99000}));
        QVERIFY(store->usage().memoryBytes <= 3000);
        // The check allows the file two blocks beyond the 11,000 kept bytes.
        QVERIFY2(store->usage().fileBytes <= 11000 + 2 * 1000, qPrintable(QString::number(store->usage().fileBytes)));

        TimeshiftReader fromDropped(store, 0);
        // Position 0 has left the window, so seek fails with -1.
        QCOMPARE(fromDropped.seek(0), -1);
        store->finish();
        // A reader made at a dropped position still reads from the oldest kept byte, 89,000, to
        // the end.
        QCOMPARE(readToEnd(fromDropped, 777), pattern(89000, 11000));
    }

    void fullDiskShortensTheWindowOnly()
    {
        QTemporaryDir cache;
        int notices = 0;
        QString reason;
        // The callback counts notices and keeps the last text; the checks expect exactly one,
        // naming memory.
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits(), [&](const QString &text) {
            ++notices;
            reason = text;
        });
        TimeshiftReader listener(store, 0);
        QByteArray heard;
        QByteArray buffer(4096, Qt::Uninitialized);
        {
            // The file may hold three blocks, then the disk is full.
            const FileSizeLimit fullAt(3000);
            // Reading after each append keeps the listener at the newest byte, so it hears every
            // byte even while the file fails and the store falls back to memory.
            for (int i = 0; i < 40; ++i) {
                appendPattern(*store, 500, i * 100);
                // The loop runs until the listener reaches the newest position; each pass appends
                // just the bytes that read returned.
                while (listener.position() < store->newest().position)
                    heard.append(buffer.constData(), listener.read(buffer.data(), buffer.size()));
            }
        }
        // 40 pieces of 500 bytes: all 20,000 reached the listener in order.
        QCOMPARE(heard, pattern(0, 20000));
        QCOMPARE(notices, 1);
        QVERIFY(reason.contains(QStringLiteral("memory")));
        const TimeshiftStore::Usage usage = store->usage();
        // After the failure no file is kept, and what is kept fits in memory, so the oldest
        // position lies within the last 3,000 bytes.
        QVERIFY(!usage.keepsFile);
        QCOMPARE(usage.fileBytes, 0);
        QVERIFY(usage.memoryBytes <= 3000);
        QVERIFY(store->oldest().position >= 20000 - 3000);

        // Twenty more pieces take the stream to 30,000 bytes; the check after them shows no second
        // notice.
        for (int i = 40; i < 60; ++i)
            appendPattern(*store, 500, i * 100);
        QCOMPARE(notices, 1);
        store->finish();
        // Reading from the oldest kept position to the finished end gives exactly the pattern
        // there.
        TimeshiftReader fromOldest(store, store->oldest().position);
        QCOMPARE(readToEnd(fromOldest, 1000), pattern(store->oldest().position, 30000 - store->oldest().position));
    }

    void noCacheFolderKeepsMemory()
    {
        QTemporaryDir cache;
        QFile notAFolder(cache.filePath(QStringLiteral("file")));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        int notices = 0;
        // A plain file stands where the cache folder should be, so the store cannot use it: one
        // notice, then memory only.
        TimeshiftStore store(notAFolder.fileName(), smallLimits(), [&notices](const QString &) { ++notices; });
        for (int i = 0; i < 20; ++i)
            appendPattern(store, 500, i * 100);
        QCOMPARE(notices, 1);
        QVERIFY(!store.usage().keepsFile);
        QCOMPARE(store.newest().position, 10000);
        // 10,000 bytes went in and at most 3,000 fit in memory, so the oldest is at 7,000 or
        // later.
        QVERIFY(store.oldest().position >= 10000 - 3000);
    }

    void fileGoesWithTheStore()
    {
        QTemporaryDir cache;
        const QString folder = cache.filePath(QLatin1String(TimeshiftStore::FolderName));
        {
            TimeshiftStore store(cache.path(), smallLimits());
            // One 10,000-byte append is far past the 3,000 bytes of memory, so the file is in use.
            appendPattern(store, 10000, 0);
            QVERIFY(store.usage().fileBytes > 0);
            struct stat folderState {};
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &folderState), 0);
            // Only the owner may enter the folder (0700) and read or write the file (0600).
            QCOMPARE(folderState.st_mode & 0777, mode_t(0700));
            // The folder lists no names while exactly one descriptor of this process points into
            // it: the file is open but has no name.
            QCOMPARE(namesIn(folder), QStringList());
            const QList<QString> open = openFilesIn(folder);
            QCOMPARE(open.size(), 1);
            struct stat fileState {};
            QCOMPARE(::stat(QFile::encodeName(open.first()).constData(), &fileState), 0);
            QCOMPARE(fileState.st_mode & 0777, mode_t(0600));
            QVERIFY(fileState.st_size >= store.usage().fileBytes);
        }
        // Once the store is destroyed, nothing of it stays open and nothing is left in the folder.
        QCOMPARE(openFilesIn(folder), QList<QString>());
        QCOMPARE(namesIn(folder), QStringList());
    }

    void crashLeavesNothing()
    {
        QTemporaryDir cache;
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child makes a store with a file, reports through the pipe whether the file holds
            // bytes, and then waits forever.
            TimeshiftStore store(cache.path(), smallLimits());
            appendPattern(store, 10000, 0);
            const char kept = store.usage().fileBytes > 0 ? 'y' : 'n';
            (void)!::write(ready[1], &kept, 1);
            for (;;)
                ::pause();
        }
        QVERIFY(child > 0);
        char kept = 0;
        // This blocks until the child wrote, so the kill comes only after its file exists.
        QCOMPARE(::read(ready[0], &kept, 1), 1);
        QCOMPARE(kept, 'y');
        ::kill(child, SIGKILL);
        int status = 0;
        // waitpid reaps the child, so it is gone before the folder is checked.
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ::close(ready[1]);
        // SIGKILL runs no destructor in the child, so the store has no chance to remove anything;
        // an empty folder shows that no named file was left.
        QCOMPARE(namesIn(cache.filePath(QLatin1String(TimeshiftStore::FolderName))), QStringList());
    }

    // Made where a file without a name cannot be: a crash in the instant before it lost its
    // name leaves one, which the next store removes; another player's file of this instant
    // and anything else stay.
    void removesALeftNamedFile()
    {
        QTemporaryDir cache;
        const QDir folder(cache.filePath(QLatin1String(TimeshiftStore::FolderName)));
        // mkpath(".") makes the store's folder ahead, so the files can be placed in it before the
        // store starts.
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // A failing QVERIFY inside the lambda returns only from the lambda, though the failure is
        // still recorded for the test.
        const auto make = [&folder](const QString &name, qint64 ageSeconds) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        };
        // The three files are an hour-old file with the store's prefix, a fresh one with it, and
        // an old one with another name.
        make(QStringLiteral(".timeshift-left"), 3600);
        make(QStringLiteral(".timeshift-made"), 0);
        make(QStringLiteral("other"), 3600);
        TimeshiftStore store(cache.path(), smallLimits());
        // Only the old .timeshift- file is gone; the sorted list puts the dot name before "other".
        QCOMPARE(namesIn(folder.path()), (QStringList{QStringLiteral(".timeshift-made"), QStringLiteral("other")}));
    }

    void titlesFollowThePosition()
    {
        QTemporaryDir cache;
        TimeshiftStore store(cache.path(), smallLimits(10000));
        // A title marks the newest position when it is added: A from 0, B from 1000 and C from
        // 3000.
        store.addTitle("A");
        appendPattern(store, 1000, 0);
        store.addTitle("B");
        appendPattern(store, 2000, 1000);
        store.addTitle("C");
        appendPattern(store, 1000, 2000);
        QCOMPARE(store.titleAt(0), QByteArray("A"));
        QCOMPARE(store.titleAt(999), QByteArray("A"));
        QCOMPARE(store.titleAt(1000), QByteArray("B"));
        QCOMPARE(store.titleAt(2999), QByteArray("B"));
        QCOMPARE(store.titleAt(3000), QByteArray("C"));
        QCOMPARE(store.titleAt(store.newest().position), QByteArray("C"));
        // nextTitlePosition gives the first title start after the given position, and nothing
        // after the last one.
        QCOMPARE(store.nextTitlePosition(0), 1000);
        QCOMPARE(store.nextTitlePosition(999), 1000);
        QCOMPARE(store.nextTitlePosition(1000), 3000);
        QCOMPARE(store.nextTitlePosition(3000), std::nullopt);

        // A's bytes leave the window: the title on at the oldest byte is still known.
        appendPattern(store, 1000, 10500);
        // The new piece came at 10.5 s, so with a 10 s window the piece of time 0 is dropped and
        // the oldest is the 1 s piece, at position 1000.
        QCOMPARE(store.oldest().position, 1000);
        QCOMPARE(store.titleAt(store.oldest().position), QByteArray("B"));

        // At most three titles are kept: the oldest goes first.
        store.addTitle("D");
        store.addTitle("E");
        // B's range now has no title.
        QCOMPARE(store.titleAt(2999), std::nullopt);
        QCOMPARE(store.titleAt(3000), QByteArray("C"));
        // Of two titles at one position, the one added last is given.
        QCOMPARE(store.titleAt(store.newest().position), QByteArray("E"));
    }

    void movesByTime()
    {
        QTemporaryDir cache;
        // A 60 s window holds all 30 s, so nothing is dropped; piece t starts at byte t*1000 and
        // came at t*100 ms, the newest at 29.9 s.
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits(60000));
        // 1000 bytes every tenth of a second for 30 s.
        for (qint64 tenth = 0; tenth < 300; ++tenth)
            appendPattern(*store, 1000, tenth * 100);
        TimeshiftReader reader(store, store->newest().position);
        QCOMPARE(reader.behindLiveMs(), 0);
        // 10 s back from 29.9 s is 19.9 s, the time of piece 199, at 199,000.
        QCOMPARE(reader.moveBy(-10000), 199000);
        QCOMPARE(reader.behindLiveMs(), 10000);
        // 5 s on is 24.9 s, piece 249.
        QCOMPARE(reader.moveBy(5000), 249000);
        // Past live, the move stops at the newest position.
        QCOMPARE(reader.moveBy(60000), 300000);
        // moveToTime(1000) goes to the piece that came at 1 s, piece 10.
        QCOMPARE(reader.moveToTime(1000), 10000);
        // Before the oldest, the move stops at the oldest, 0.
        QCOMPARE(reader.moveBy(-100000), 0);
        QCOMPARE(reader.moveToLive(), 300000);

        // Back into the file and on to the end: every byte once.
        QCOMPARE(reader.moveBy(-10000), 199000);
        store->finish();
        // From 199,000 to the end at 300,000 is 101,000 bytes.
        QCOMPARE(readToEnd(reader, 4096), pattern(199000, 101000));
    }

    void seeksWithinWhatIsKept()
    {
        QTemporaryDir cache;
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits());
        appendPattern(*store, 10000, 0);
        TimeshiftReader reader(store, 5000);
        // Seek offsets count from the reader's start of 5000, while position() is absolute:
        // seek(0) goes to 5000.
        QCOMPARE(reader.seek(0), 0);
        QCOMPARE(reader.position(), 5000);
        // 5000 on from the start is 10,000, the newest position, which is allowed; one byte more,
        // or any negative offset, fails.
        QCOMPARE(reader.seek(5000), 5000);
        QCOMPARE(reader.seek(5001), -1);
        QCOMPARE(reader.seek(-1), -1);
        QCOMPARE(reader.seek(1000), 1000);
        QByteArray byte(1, Qt::Uninitialized);
        QCOMPARE(reader.read(byte.data(), 1), 1);
        // Offset 1000 from the start of 5000 reads the byte at 6000.
        QCOMPARE(byte, pattern(6000, 1));
    }

    void readerAtLiveWaitsForMore()
    {
        QTemporaryDir cache;
        auto store = std::make_shared<TimeshiftStore>(cache.path(), smallLimits());
        appendPattern(*store, 100, 0);
        // The reader starts at the newest position, so its first read has nothing to give yet.
        TimeshiftReader reader(store, 100);
        QByteArray buffer(500, Qt::Uninitialized);

        // The read runs on its own thread and waits; the append of 50 bytes wakes it, and it
        // returns those 50 though it asked for 500.
        std::future<qint64> waiting = std::async(std::launch::async, [&] { return reader.read(buffer.data(), 500); });
        appendPattern(*store, 50, 10);
        QCOMPARE(waiting.get(), 50);
        QCOMPARE(buffer.first(50), pattern(100, 50));

        waiting = std::async(std::launch::async, [&] { return reader.read(buffer.data(), 500); });
        // cancel makes the waiting read return -1, and the reader keeps refusing afterwards, as
        // the failed seek shows.
        reader.cancel();
        QCOMPARE(waiting.get(), -1);
        QCOMPARE(reader.seek(0), -1);

        TimeshiftReader another(store, 150);
        waiting = std::async(std::launch::async, [&] { return another.read(buffer.data(), 500); });
        // finish wakes a reader waiting at the end with 0.
        store->finish();
        QCOMPARE(waiting.get(), 0);
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application, as the store needs none.
QTEST_GUILESS_MAIN(TestTimeshiftStore)
#include "test_timeshift_store.moc"
