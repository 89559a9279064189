#include "LiveHlsStation.h"
#include "LoopbackHttpServer.h"
#include "MpvLibrary.h"
#include "ProgrammeRecorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int WaitMs = 60000;
const QString Name = QStringLiteral("Morning Show 2026-12-14 07-00");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// A scheduled recording of an HLS station on 127.0.0.1, through a core of libmpv of its own.
class TestHlsRecording : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // A stream that only libmpv opens is recorded by libmpv's stream recording into a
    // Matroska file. The station's encoder stops after its first segments, before its
    // timestamps would start over.
    void hlsIsRecordedThroughLibmpv()
    {
        LoopbackHttpServer server;
        LiveHlsStation station(server);
        if (!station.isReady())
            QSKIP("ffmpeg is needed to make the HLS segments");
        station.endSegments();
        std::unique_ptr<ProgrammeRecorder> recorder = std::make_unique<ProgrammeRecorder>(ProgrammeRecorder::Stream{station.url(), {}, {}}, m_dir.path(), Name, QString::fromLatin1(MpvLibrary::DefaultFileName));
        QSignalSpy started(recorder.get(), &ProgrammeRecorder::started);
        QSignalSpy failed(recorder.get(), &ProgrammeRecorder::failed);
        recorder->start();
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsFor("/live/3.ts").isEmpty() || !failed.isEmpty(), WaitMs);
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed[0][0].toString()));
        const QString file = QDir(m_dir.path()).filePath(Name + QStringLiteral(".mkv"));
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, WaitMs);
        QCOMPARE(started[0][0].toString(), file);
        recorder->stop();
        // A Matroska file begins with its EBML header, and holds the sound of the segments read.
        const QByteArray recorded = contents(file);
        QVERIFY(recorded.startsWith("\x1a\x45\xdf\xa3"));
        QVERIFY2(recorded.size() > 8000, QByteArray::number(recorded.size()));
    }
};

QTEST_MAIN(TestHlsRecording)
#include "test_hls_recording.moc"
