#include "WorkerJobs.h"

#include <QDeadlineTimer>
#include <QThread>

#include <vector>

namespace {

// The threads of jobs that outlived their deadline, kept until the process ends: a thread
// that still runs may not be destroyed, and it holds everything its work needs itself.
std::vector<QThread *> *const leftRunning = new std::vector<QThread *>;

} // namespace

WorkerJobs::WorkerJobs(QObject *parent)
    : QObject(parent)
{
}

WorkerJobs::~WorkerJobs()
{
    cancelRunning();
    QDeadlineTimer deadline(QuitDeadlineMilliseconds);
    for (const Job &job : m_jobs) {
        job.thread->disconnect(this);
        if (job.thread->wait(deadline))
            delete job.thread;
        else
            leftRunning->push_back(job.thread);
    }
}

void WorkerJobs::start(Work work, std::function<void()> done)
{
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    QThread *thread = QThread::create([work = std::move(work), cancelled] { work(*cancelled); });
    m_jobs.push_back({thread, cancelled});
    connect(thread, &QThread::finished, this, [this, thread, done = std::move(done)] {
        std::erase_if(m_jobs, [thread](const Job &job) { return job.thread == thread; });
        thread->deleteLater();
        done();
    });
    thread->start();
}

void WorkerJobs::cancelRunning()
{
    for (const Job &job : m_jobs)
        *job.cancelled = true;
}
