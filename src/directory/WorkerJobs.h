#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

// Runs the directories' requests on threads of their own so that the window never waits for
// a server. Each job's work runs on its thread; its done part runs afterwards on the thread
// of this object. Destroying the object cancels every job and waits for them: a transfer
// notices the cancel within a moment, and no done part runs any more.
class WorkerJobs : public QObject
{
    Q_OBJECT

public:
    explicit WorkerJobs(QObject *parent = nullptr);
    ~WorkerJobs() override;

    void start(std::function<void()> work, std::function<void()> done);
    // The flag that the transfers of every job watch.
    const std::atomic<bool> &cancelled() const { return *m_cancelled; }
    bool isIdle() const { return m_threads.empty(); }

private:
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::vector<QThread *> m_threads;
};
