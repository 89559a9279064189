#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

// Runs requests (the directories', the guides') on threads of their own so that the window
// never waits for a server. Each job's work runs on its thread and is handed the flag its transfers watch; its
// done part runs afterwards on the thread of this object. A cancelled job's transfer ends
// within a moment, and its done part still runs. Destroying the object cancels every job and
// waits for them, and then no done part runs any more; a job that has not ended within
// QuitDeadline is left to end by itself (with the process, at a quit), so that nothing a job
// waits for can hold the program. A job's work therefore owns all it touches.
class WorkerJobs : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<void(const std::atomic<bool> &cancelled)>;
    static constexpr int QuitDeadlineMilliseconds = 5000;

    explicit WorkerJobs(QObject *parent = nullptr);
    ~WorkerJobs() override;

    void start(Work work, std::function<void()> done);
    // Cancels the jobs started so far; jobs started later run as usual.
    void cancelRunning();
    bool isIdle() const { return m_jobs.empty(); }

private:
    struct Job {
        QThread *thread;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };

    std::vector<Job> m_jobs;
};
