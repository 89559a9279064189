#include "LoopbackStreamServer.h"
#include "MpvLibrary.h"
#include "ProgrammeRecorder.h"
#include "WaveTone.h"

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

// A scheduled recording's own connection to a radio station on 127.0.0.1: its bytes as they
// come, a drop got back into the same file.
class TestProgrammeRecorder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;

    std::unique_ptr<ProgrammeRecorder> recorderOf(const QByteArray &link)
    {
        return std::make_unique<ProgrammeRecorder>(ProgrammeRecorder::Stream{link, {}, {}}, m_folder, Name,
                                                   QString::fromLatin1(MpvLibrary::DefaultFileName));
    }

private slots:
    void init()
    {
        m_folder = m_dir.filePath(QStringLiteral("Loopback FM"));
        QDir(m_folder).removeRecursively();
    }

    // The file, named after the programme with the stream's kind, holds the stream's sound as
    // the station sent it; a second recording of the same name gets a name of its own.
    void recordsTheStationsBytes()
    {
        const std::unique_ptr<LoopbackStreamServer> station = EndlessToneStation({});
        std::unique_ptr<ProgrammeRecorder> first = recorderOf(station->url());
        QSignalSpy started(first.get(), &ProgrammeRecorder::started);
        QSignalSpy interrupted(first.get(), &ProgrammeRecorder::interrupted);
        first->start();
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, WaitMs);
        const QString file = QDir(m_folder).filePath(Name + QStringLiteral(".wav"));
        QCOMPARE(started[0][0].toString(), file);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > ToneBytesPerSecond, WaitMs);
        first->stop();
        const QByteArray recorded = contents(file);
        const QByteArray sent = waveHeader(0xFFFFFFFF) + tonePcm(double(recorded.size()) / ToneBytesPerSecond + 1);
        QCOMPARE(recorded, sent.first(recorded.size()));
        QCOMPARE(interrupted.size(), 0);

        std::unique_ptr<ProgrammeRecorder> second = recorderOf(station->url());
        QSignalSpy secondStarted(second.get(), &ProgrammeRecorder::started);
        second->start();
        QTRY_COMPARE_WITH_TIMEOUT(secondStarted.size(), 1, WaitMs);
        QCOMPARE(secondStarted[0][0].toString(), QDir(m_folder).filePath(Name + QStringLiteral(" (2).wav")));
    }

    // A station that drops is asked again; its sound goes on in the same file, and the gap is
    // told.
    void aDropIsGotBackIntoTheSameFile()
    {
        const std::unique_ptr<LoopbackStreamServer> station = EndlessToneStation({});
        station->setFaults({.closeAfterBytes = ToneBytesPerSecond / 2});
        std::unique_ptr<ProgrammeRecorder> recorder = recorderOf(station->url());
        QSignalSpy started(recorder.get(), &ProgrammeRecorder::started);
        QSignalSpy interrupted(recorder.get(), &ProgrammeRecorder::interrupted);
        recorder->start();
        QTRY_VERIFY_WITH_TIMEOUT(interrupted.size() >= 1, WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(station->requestCount() >= 2, WaitMs);
        const QString file = QDir(m_folder).filePath(Name + QStringLiteral(".wav"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > ToneBytesPerSecond / 2 + 100, WaitMs);
        recorder->stop();
        QCOMPARE(started.size(), 1);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{Name + QStringLiteral(".wav")});
        // The second response starts the stream again after the first one's bytes.
        const QByteArray recorded = contents(file);
        QCOMPARE(recorded.indexOf(waveHeader(0xFFFFFFFF), 1), ToneBytesPerSecond / 2);
    }
};

QTEST_MAIN(TestProgrammeRecorder)
#include "test_programme_recorder.moc"
