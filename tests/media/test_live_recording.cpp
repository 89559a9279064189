#include "FileFaults.h"
#include "FilesUnder.h"
#include "LoopbackStreamServer.h"
#include "MpvEngine.h"
#include "StreamRecorder.h"
#include "WaveTone.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int WaitMs = 60000;
constexpr qint64 MetaInterval = 4000;
const QString Station = QStringLiteral("Loopback Radio");

// What a station of the endless tone sends of sound, metadata aside: its header, then the tone.
QByteArray servedStream(qsizetype size)
{
    const QByteArray stream = waveHeader(0xFFFFFFFF) + tonePcm(double(size) / ToneBytesPerSecond + 1);
    return stream.first(size);
}

std::unique_ptr<LoopbackStreamServer> makeStation(LoopbackStreamServer::Icy icy)
{
    icy.headers = "icy-name: " + Station.toUtf8() + "\r\n";
    icy.metaInterval = MetaInterval;
    return EndlessToneStation(icy);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every file under the folder, by its path inside it.
} // namespace

// Recording what the real engine plays through the player's own connection, from a station on
// 127.0.0.1 whose titles change at known places of its stream.
class TestLiveRecording : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->filePath(Station);
        m_recorder = std::make_shared<StreamRecorder>();
        m_engine = std::make_unique<MpvEngine>(MpvEngine::AudioOutput::Null);
        m_engine->setLiveStreamTap(m_recorder);
    }

    void cleanup()
    {
        m_engine.reset();
        m_recorder.reset();
        m_dir.reset();
    }

    // The track that was on when the recording began and the one that Stop cuts are not whole;
    // the one between is. Put together, the files are the stream as it was served.
    void splitsTheServedStreamByTitle()
    {
        auto station = makeStation({.titlesFrom = {{0, "Artist - One"},
                                                   {20 * MetaInterval, "Artist - Two"},
                                                   {40 * MetaInterval, "Artist - Three"}}});
        QCOMPARE(m_recorder->start(m_folder, Station), std::nullopt);
        play(*station);
        const QString three = m_folder + QStringLiteral("/Artist - Three.wav");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(three).size() > MetaInterval, WaitMs);
        m_engine->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->isRecording(), WaitMs);

        QCOMPARE(FilesUnder(m_folder), QStringList({"Artist - Two.wav", "incomplete/Artist - One.wav",
                                                    "incomplete/Artist - Three.wav"}));
        const QByteArray one = contents(m_folder + QStringLiteral("/incomplete/Artist - One.wav"));
        const QByteArray two = contents(m_folder + QStringLiteral("/Artist - Two.wav"));
        const QByteArray cut = contents(m_folder + QStringLiteral("/incomplete/Artist - Three.wav"));
        QCOMPARE(one.size(), 20 * MetaInterval);
        QCOMPARE(two.size(), 20 * MetaInterval);
        QVERIFY(cut.size() > MetaInterval);
        const QByteArray recorded = one + two + cut;
        QVERIFY(recorded == servedStream(recorded.size()));
    }

    // The connection drops in the middle of a track and comes back: the track's file goes on
    // with what the station sends again, and the next title still makes a file of its own.
    void aDropDoesNotCutTheFile()
    {
        auto station = makeStation({});
        station->setTitle("Artist - One");
        QCOMPARE(m_recorder->start(m_folder, Station), std::nullopt);
        play(*station);
        station->setTitle("Artist - Two");
        const QString two = m_folder + QStringLiteral("/Artist - Two.wav");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(two).size() > 2 * MetaInterval, WaitMs);
        station->cutConnections();
        QTRY_VERIFY_WITH_TIMEOUT(station->requestCount() == 2, WaitMs);
        const qint64 beforeTheDrop = QFileInfo(two).size();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(two).size() > beforeTheDrop + 2 * MetaInterval, WaitMs);
        station->setTitle("Artist - Three");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_folder + QStringLiteral("/Artist - Three.wav")).exists(), WaitMs);
        m_engine->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->isRecording(), WaitMs);

        QCOMPARE(FilesUnder(m_folder), QStringList({"Artist - Two.wav", "incomplete/Artist - One.wav",
                                                    "incomplete/Artist - Three.wav"}));
        // The station starts its stream again for the new connection, header and all. Before
        // that, the file begins where a metadata block was; the tone's period divides the
        // interval, so the stream holds the same bytes after any block.
        const QByteArray recorded = contents(two);
        const qsizetype again = recorded.indexOf(waveHeader(0xFFFFFFFF), 1);
        QVERIFY2(again > 0, "the second connection's bytes are in the same file");
        QVERIFY(recorded.first(again) == servedStream(MetaInterval + again).sliced(MetaInterval));
        QVERIFY(recorded.sliced(again) == servedStream(recorded.size() - again));
    }

    // The disk fills up: the recording stops with its reason, what was written stays, and the
    // station plays on.
    void aFullDiskStopsTheRecordingNotThePlay()
    {
        constexpr qint64 Room = 10 * MetaInterval;
        auto station = makeStation({.titlesFrom = {{0, "Artist - One"}}});
        QSignalSpy failed(m_recorder.get(), &StreamRecorder::failed);
        FileSizeLimit fullDisk(Room);
        QCOMPARE(m_recorder->start(m_folder, Station), std::nullopt);
        play(*station);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, WaitMs);
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("Recording stopped: unable to write to ")),
                 qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(!m_recorder->isRecording());

        const QString path = m_folder + QStringLiteral("/incomplete/Artist - One.wav");
        const QByteArray kept = contents(path);
        QVERIFY(kept.size() > 0 && kept.size() <= Room);
        QVERIFY(kept == servedStream(kept.size()));
        const double playedAtTheFault = m_engine->propertyText("time-pos").toDouble();
        QTRY_VERIFY_WITH_TIMEOUT(m_engine->propertyText("time-pos").toDouble() > playedAtTheFault + 1, WaitMs);
        QCOMPARE(m_engine->state(), MediaEngine::State::Playing);
        QCOMPARE(m_engine->statusText(), QStringLiteral("Playing - Artist - One"));
        QCOMPARE(contents(path), kept);
    }

    // The disk fills up in the middle of a whole track: what was written of it is kept as a
    // cut track, beside the first one, never under its title among the whole tracks.
    void aTrackCutByAFullDiskGoesToIncomplete()
    {
        constexpr qint64 Room = 30 * MetaInterval;
        auto station = makeStation({.titlesFrom = {{0, "Artist - One"}, {20 * MetaInterval, "Artist - Two"}}});
        QSignalSpy failed(m_recorder.get(), &StreamRecorder::failed);
        FileSizeLimit fullDisk(Room);
        QCOMPARE(m_recorder->start(m_folder, Station), std::nullopt);
        play(*station);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, WaitMs);

        QCOMPARE(FilesUnder(m_folder), QStringList({"incomplete/Artist - One.wav", "incomplete/Artist - Two.wav"}));
        const QString cut = m_folder + QStringLiteral("/incomplete/Artist - Two.wav");
        QVERIFY2(failed.at(0).at(0).toString().startsWith(QStringLiteral("Recording stopped: unable to write to ") + cut),
                 qPrintable(failed.at(0).at(0).toString()));
        const QByteArray one = contents(m_folder + QStringLiteral("/incomplete/Artist - One.wav"));
        const QByteArray two = contents(cut);
        QCOMPARE(one.size(), 20 * MetaInterval);
        QCOMPARE(two.size(), Room);
        QVERIFY((one + two) == servedStream(one.size() + two.size()));
    }

private:
    void play(LoopbackStreamServer &station)
    {
        m_engine->setSource(station.url());
        m_engine->play();
        QTRY_COMPARE_WITH_TIMEOUT(m_engine->statusText(), QStringLiteral("Playing - Artist - One"), WaitMs);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::shared_ptr<StreamRecorder> m_recorder;
    std::unique_ptr<MpvEngine> m_engine;
};

QTEST_GUILESS_MAIN(TestLiveRecording)
#include "test_live_recording.moc"
