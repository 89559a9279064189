#include "WorkerJobs.h"

#include <QThread>

#include <algorithm>

WorkerJobs::WorkerJobs(QObject *parent)
    : QObject(parent)
    , m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

WorkerJobs::~WorkerJobs()
{
    *m_cancelled = true;
    for (QThread *thread : m_threads) {
        thread->disconnect(this);
        thread->wait();
        delete thread;
    }
}

void WorkerJobs::start(std::function<void()> work, std::function<void()> done)
{
    QThread *thread = QThread::create(std::move(work));
    m_threads.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread, done = std::move(done)] {
        m_threads.erase(std::remove(m_threads.begin(), m_threads.end(), thread), m_threads.end());
        thread->deleteLater();
        done();
    });
    thread->start();
}
