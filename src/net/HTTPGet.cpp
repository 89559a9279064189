#include "HTTPGet.h"

#include "HTTPGetThread.h"
#include "HttpTransfer.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>

THTTPGet::THTTPGet(QObject *owner)
    : QObject(owner)
{
    HttpTransfer::InitialiseLibrary();
}

THTTPGet::~THTTPGet()
{
    if (!m_worker)
        return;
    THTTPGetThread *worker = m_worker.release();
    // Once disconnected, the worker posts nothing more to this object. A report it already
    // posted would hold it waiting for ever, because the queue it sits in is this thread's
    // own; dropping that report releases the worker to see the cancel and end.
    disconnect(worker, nullptr, this, nullptr);
    worker->cancel();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    if (m_reportRunning) {
        // Destroyed from inside its own progress handler: the worker is waiting for that
        // very handler to return, so it cannot be waited for here. It ends by itself.
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        return;
    }
    worker->wait();
    delete worker;
}

void THTTPGet::StartDownload()
{
    start(TransferTarget::File);
}

void THTTPGet::StartDownloadToString()
{
    start(TransferTarget::Memory);
}

void THTTPGet::CancelDownload()
{
    if (m_worker)
        m_worker->cancel();
}

void THTTPGet::start(TransferTarget target)
{
    if (m_worker)
        return;
    m_certificateError.clear();
    m_failure.clear();
    m_tooLarge = false;
    const bool reportProgress = isSignalConnected(QMetaMethod::fromSignal(&THTTPGet::OnProgress));
    m_worker = std::make_unique<THTTPGetThread>(m_properties, target, reportProgress);
    connect(m_worker.get(), &THTTPGetThread::progressReported, this, &THTTPGet::ReportProgress,
            Qt::BlockingQueuedConnection);
    // Connected before the worker runs, so that even a transfer that fails at once reports.
    connect(m_worker.get(), &QThread::finished, this, &THTTPGet::DownloadFinished, Qt::QueuedConnection);
    m_worker->start();
    if (m_waitThread)
        waitForCompletion();
}

void THTTPGet::waitForCompletion()
{
    const QPointer<THTTPGet> alive(this);
    const quint64 awaited = m_completedTransfers + 1;
    while (alive && m_completedTransfers < awaited)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void THTTPGet::ReportProgress(qint32 TotalSize, qint32 Readed)
{
    m_reportRunning = true;
    const QPointer<THTTPGet> alive(this);
    emit OnProgress(m_worker.get(), TotalSize, Readed);
    if (alive)
        m_reportRunning = false;
}

void THTTPGet::DownloadFinished()
{
    m_worker->wait();
    ++m_completedTransfers;
    // The component stays busy until the handler has returned, so a StartDownload from
    // inside the handler is ignored.
    // The arguments are copies: a handler may destroy the component, and the worker with it,
    // while later handlers of the same signal still read them.
    const QPointer<THTTPGet> alive(this);
    m_certificateError = m_worker->certificateError();
    m_failure = m_worker->failure();
    m_tooLarge = m_worker->tooLarge();
    if (!m_worker->succeeded()) {
        emit OnError(this);
    } else if (m_worker->target() == TransferTarget::File) {
        const QString fileName = m_worker->fileName();
        emit OnDoneFile(this, fileName, m_worker->totalSize());
    } else {
        const QByteArray result = m_worker->result();
        emit OnDoneString(this, result);
    }
    if (alive)
        m_worker.reset();
}
