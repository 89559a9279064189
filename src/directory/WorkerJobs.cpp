/*
 * Starts each job's work on a new QThread with a cancel flag of its own, and keeps the thread and
 * flag in m_jobs while it runs. When the thread finishes, its entry is removed, the thread is
 * deleted later and done runs on this object's thread.
 */
#include "WorkerJobs.h"

#include <QThread>

#include <vector>

WorkerJobs::WorkerJobs(QObject *parent)
    : QObject(parent)
{
}

WorkerJobs::~WorkerJobs()
{
    cancelRunning();
    for (const Job &job : m_jobs) {
        // Disconnecting before waiting keeps the finished handler, and with it done, from running
        // during destruction.
        job.thread->disconnect(this);
        job.thread->wait();
        delete job.thread;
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
