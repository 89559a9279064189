#include "TempDataDir.h"
#include "WorkerJobs.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

// The jobs a quit waits for: each has a deadline, so that a job stuck on something that
// never comes (a FIFO without a writer) does not keep the program alive.
class TestWorkerJobs : public QObject
{
    Q_OBJECT

private slots:
    void stuckJobHoldsNoQuit()
    {
        TempDataDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("stuck.fifo"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        auto *jobs = new WorkerJobs;
        std::atomic<bool> opening{false};
        jobs->start(
            [fifo, &opening](const std::atomic<bool> &) {
                opening = true;
                // Waits for a writer, and no cancel reaches it.
                const int reader = ::open(fifo.constData(), O_RDONLY);
                if (reader >= 0)
                    ::close(reader);
            },
            [] {});
        QTRY_VERIFY(opening);

        std::atomic<bool> quit{false};
        std::thread quitting([&] {
            delete jobs;
            quit = true;
        });
        // A writer that comes and goes lets the job end: the one the quit left, or, when the
        // quit waits for it, the one that holds the quit.
        const auto release = qScopeGuard([&] {
            const auto comeAndGo = [&fifo] {
                const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            };
            while (!quit) {
                comeAndGo();
                QThread::msleep(20);
            }
            quitting.join();
            comeAndGo();
        });
        QTRY_VERIFY_WITH_TIMEOUT(quit, WorkerJobs::QuitDeadlineMilliseconds + 5000);
    }
};

QTEST_GUILESS_MAIN(TestWorkerJobs)
#include "test_worker_jobs.moc"
