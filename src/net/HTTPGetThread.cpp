/*
 * Runs one HttpTransfer on the worker thread and copies its outcome into members that the GUI
 * thread reads once the thread has finished.
 */
#include "HTTPGetThread.h"

#include "HttpTransfer.h"

THTTPGetThread::THTTPGetThread(const TransferSettings &settings, TransferTarget target, bool reportProgress)
    : m_settings(settings)
    , m_target(target)
    , m_reportProgress(reportProgress)
{
}

void THTTPGetThread::run()
{
    HttpTransfer::ProgressReport report;
    // Only when a progress handler was connected; each emit blocks until the GUI thread has run
    // it.
    if (m_reportProgress)
        report = [this](qint32 totalSize, qint32 readed) { emit progressReported(totalSize, readed); };
    HttpTransfer transfer(m_settings, m_target, m_cancelRequested, std::move(report));
    m_succeeded = transfer.run();
    m_totalSize = transfer.totalSize();
    m_result = transfer.takeBody();
    m_certificateError = transfer.certificateError();
    m_failure = transfer.failure();
    m_tooLarge = transfer.tooLarge();
}
