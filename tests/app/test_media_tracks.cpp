/*
 * Checks how sound and subtitle tracks are read from the engine's JSON list, how TrackLabel names
 * them, and how MpvEngine chooses them on a real stream. initTestCase builds a 30-second Matroska
 * channel with ffmpeg and serves it from a LoopbackHttpServer, and both engine tests play it from
 * there. Without ffmpeg the whole case is skipped. The engine checks poll, because tracks appear
 * only after the stream has loaded.
 */
#include "LoopbackHttpServer.h"
#include "MediaTrack.h"
#include "MpvEngine.h"
#include "TracksMenu.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int WaitMs = 60000;

// A channel with a picture, two sound tracks (Polish, then English) and Polish subtitles, as a
// Matroska file; empty when ffmpeg is not installed.
QByteArray channelWithTracks()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // The directory and both files in it are removed when the function returns, so the channel is
    // read into memory before that.
    QTemporaryDir dir;
    QFile subtitles(dir.filePath(QStringLiteral("pl.srt")));
    if (ffmpeg.isEmpty() || !subtitles.open(QIODevice::WriteOnly))
        return {};
    // A line every second, so that subtitles turned on show one soon.
    for (int second = 0; second < 30; ++second)
        subtitles.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,900\nDzień dobry\n\n").arg(second + 1).arg(second, 2, 10, QLatin1Char('0')).toUtf8());
    // The file is closed before ffmpeg reads it. Each cue lasts 900 ms of its second, and the
    // second is padded to two digits: second 5 gives cue 6, 00:00:05,000 --> 00:00:05,900.
    subtitles.close();
    const QString path = dir.filePath(QStringLiteral("channel.mkv"));
    // The -map order makes audio track 0 the Polish tone from input 1 and audio track 1 the
    // English Commentary from input 2. Audio 0 is marked default and the subtitles lose their
    // default flag, so they stay off unless chosen.
    const int made = QProcess::execute(
        ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=30", "-f", "lavfi", "-i",
                 "sine=frequency=660:sample_rate=48000:duration=30", "-f", "lavfi", "-i",
                 "sine=frequency=440:sample_rate=48000:duration=30", "-i", subtitles.fileName(), "-map", "0:v", "-map", "1:a",
                 "-map", "2:a", "-map", "3:s", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "32k", "-c:s", "srt", "-metadata:s:a:0", "language=pol",
                 "-metadata:s:a:1", "language=eng", "-metadata:s:a:1", "title=Commentary", "-metadata:s:s:0",
                 "language=pol", "-disposition:a:0", "default", "-disposition:s:0", "0", path});
    QFile file(path);
    // A non-zero exit or an unreadable output both give an empty array, which initTestCase takes
    // as the reason to skip.
    return made == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the id of the chosen track of one kind, the first match winning, or 0 for none. The tests
// treat id 0 as no track and pass it to turn subtitles off.
int chosen(const QList<MediaTrack> &tracks, MediaTrack::Kind kind)
{
    for (const MediaTrack &track : tracks) {
        if (track.kind == kind && track.chosen)
            return track.id;
    }
    return 0;
}

int countOf(const QList<MediaTrack> &tracks, MediaTrack::Kind kind)
{
    return static_cast<int>(std::count_if(tracks.begin(), tracks.end(), [kind](const MediaTrack &track) { return track.kind == kind; }));
}

} // namespace

// A TV channel's sound and subtitle tracks: read from the engine, named in the menu, chosen by
// the preferred languages at the start and by the user for one station.
class TestMediaTracks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tracksAreReadAsTheEngineListsThem_data();
    void tracksAreReadAsTheEngineListsThem();
    void tracksAreNamedInWords_data();
    void tracksAreNamedInWords();
    void preferredLanguagesChooseAtTheStart_data();
    void preferredLanguagesChooseAtTheStart();
    void aChoiceHoldsForThisStreamOnly();

private:
    LoopbackHttpServer m_server;
};

void TestMediaTracks::initTestCase()
{
    const QByteArray channel = channelWithTracks();
    if (channel.isEmpty())
        QSKIP("ffmpeg is not installed: no channel with tracks to play");
    LoopbackHttpServer::Reply reply;
    reply.contentType = "video/x-matroska";
    reply.body = channel;
    m_server.setReply("/channel.mkv", reply);
}

void TestMediaTracks::tracksAreReadAsTheEngineListsThem_data()
{
    using Kind = MediaTrack::Kind;
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<MediaTrack>>("tracks");
    // The engine lists the video first and the subtitles before the audio. The expected list drops
    // the video and puts audio before subtitles, keeping each kind in the engine's order.
    QTest::newRow("sound, then subtitles; the picture is no choice")
        << QByteArray(R"([{"id":1,"type":"video"},{"id":1,"type":"sub","lang":"pol","selected":false},
                         {"id":1,"type":"audio","lang":"pol","selected":true},{"id":2,"type":"audio","title":"Commentary"}])")
        << QList<MediaTrack>{{Kind::Audio, 1, "pol", {}, true}, {Kind::Audio, 2, {}, "Commentary", false},
                             {Kind::Subtitle, 1, "pol", {}, false}};
    // No id, id 0 and an id given as a string: all three are expected to be dropped.
    QTest::newRow("a track without a number cannot be chosen")
        << QByteArray(R"([{"type":"audio","lang":"pol"},{"id":0,"type":"audio"},{"id":"2","type":"audio"}])")
        << QList<MediaTrack>{};
    // Expected back as 79 x's followed by U+2026, 80 characters in all.
    QTest::newRow("a stream's long title is cut")
        << (R"([{"id":3,"type":"audio","title":")" + QByteArray(5000, 'x') + R"("}])")
        << QList<MediaTrack>{{Kind::Audio, 3, {}, QString(79, u'x') + QChar(0x2026), false}};
    QTest::newRow("nothing plays") << QByteArray() << QList<MediaTrack>{};
    QTest::newRow("not a list") << QByteArray(R"({"id":1,"type":"audio"})") << QList<MediaTrack>{};
}

void TestMediaTracks::tracksAreReadAsTheEngineListsThem()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<MediaTrack>, tracks);
    QCOMPARE(ReadMediaTracks(json), tracks);
}

void TestMediaTracks::tracksAreNamedInWords_data()
{
    QTest::addColumn<MediaTrack>("track");
    QTest::addColumn<QString>("label");
    // Two- and three-letter codes become English names, and a title follows in brackets or stands
    // alone. An unknown code stays as written, and with neither the track number is used.
    QTest::newRow("three-letter code") << MediaTrack{MediaTrack::Kind::Audio, 1, "pol", {}, false} << "Polish";
    QTest::newRow("two-letter code and a title")
        << MediaTrack{MediaTrack::Kind::Audio, 2, "en", "Commentary", false} << "English (Commentary)";
    QTest::newRow("unknown code is shown as it is") << MediaTrack{MediaTrack::Kind::Subtitle, 1, "qqq", {}, false} << "qqq";
    QTest::newRow("only a title") << MediaTrack{MediaTrack::Kind::Audio, 4, {}, "Stereo", false} << "Stereo";
    QTest::newRow("nothing named") << MediaTrack{MediaTrack::Kind::Audio, 5, {}, {}, false} << "Track 5";
}

void TestMediaTracks::tracksAreNamedInWords()
{
    QFETCH(MediaTrack, track);
    QFETCH(QString, label);
    QCOMPARE(TrackLabel(track), label);
}

void TestMediaTracks::preferredLanguagesChooseAtTheStart_data()
{
    QTest::addColumn<QByteArray>("soundLanguages");
    QTest::addColumn<QByteArray>("subtitleLanguages");
    QTest::addColumn<int>("sound");
    QTest::addColumn<int>("subtitles");
    // The ids refer to the generated channel: Polish sound 1 (the default), English sound 2,
    // Polish subtitles 1. No German track exists, so de,eng picks 2.
    QTest::newRow("no preference: the stream's default, no subtitles") << QByteArray() << QByteArray() << 1 << 0;
    QTest::newRow("English sound") << QByteArray("de,eng") << QByteArray() << 2 << 0;
    QTest::newRow("Polish subtitles") << QByteArray() << QByteArray("pol") << 1 << 1;
}

void TestMediaTracks::preferredLanguagesChooseAtTheStart()
{
    QFETCH(QByteArray, soundLanguages);
    QFETCH(QByteArray, subtitleLanguages);
    QFETCH(int, sound);
    QFETCH(int, subtitles);
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setOption("alang", soundLanguages);
    engine.setOption("slang", subtitleLanguages);
    engine.setOption("sid", subtitleLanguages.isEmpty() ? "no" : "auto");
    engine.setSource(m_server.url("/channel.mkv"));
    engine.play();
    // Both audio tracks must be listed before the single subtitle track is counted without
    // waiting.
    QTRY_COMPARE_WITH_TIMEOUT(countOf(engine.tracks(), MediaTrack::Kind::Audio), 2, WaitMs);
    QCOMPARE(countOf(engine.tracks(), MediaTrack::Kind::Subtitle), 1);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Audio), sound, WaitMs);
    QCOMPARE(chosen(engine.tracks(), MediaTrack::Kind::Subtitle), subtitles);
    engine.stop();
}

void TestMediaTracks::aChoiceHoldsForThisStreamOnly()
{
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    engine.setOption("sid", "no");
    engine.setSource(m_server.url("/channel.mkv"));
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Audio), 1, WaitMs);

    engine.chooseTrack(MediaTrack::Kind::Audio, 2);
    engine.chooseTrack(MediaTrack::Kind::Subtitle, 1);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Audio), 2, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Subtitle), 1, WaitMs);
    // Checks that the subtitles are shown, not only chosen: a cue is up for 900 ms of every
    // second, so the poll soon sees it.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(engine.propertyText("sub-text")), QStringLiteral("Dzień dobry"), WaitMs);
    engine.chooseTrack(MediaTrack::Kind::Subtitle, 0);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Subtitle), 0, WaitMs);
    engine.chooseTrack(MediaTrack::Kind::Subtitle, 1);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(engine.tracks(), MediaTrack::Kind::Subtitle), 1, WaitMs);

    // Playing again opens the stream anew. The test expects the user's choices to be gone, with
    // sound back to 1 and subtitles back to 0.
    engine.stop();
    engine.play();
    // Waiting for Playing first makes the checks below read the new playback.
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(countOf(engine.tracks(), MediaTrack::Kind::Audio), 2, WaitMs);
    QCOMPARE(chosen(engine.tracks(), MediaTrack::Kind::Audio), 1);
    QCOMPARE(chosen(engine.tracks(), MediaTrack::Kind::Subtitle), 0);
    engine.stop();
}

QTEST_GUILESS_MAIN(TestMediaTracks)
#include "test_media_tracks.moc"
