#pragma once

#include "TransferSettings.h"

#include <QThread>

#include <atomic>

// The worker of one transfer: it holds the component's properties as they were when the
// transfer started and runs the request on a thread of its own. Its progress reports are
// signals that its component receives on the GUI thread while the worker waits.
class THTTPGetThread : public QThread
{
    Q_OBJECT

public:
    THTTPGetThread(const TransferSettings &settings, TransferTarget target, bool reportProgress);

    // Any thread. The transfer stops at its next check point and counts as failed.
    void cancel() { m_cancelRequested = true; }
    bool cancelRequested() const { return m_cancelRequested; }

    // The outcome, to be read once the thread has finished.
    bool succeeded() const { return m_succeeded && !m_cancelRequested; }
    TransferTarget target() const { return m_target; }
    const QString &fileName() const { return m_settings.fileName; }
    qint32 totalSize() const { return m_totalSize; }
    const QByteArray &result() const { return m_result; }
    const QString &certificateError() const { return m_certificateError; }
    const QString &failure() const { return m_failure; }
    bool tooLarge() const { return m_tooLarge; }

signals:
    void progressReported(qint32 totalSize, qint32 readed);

protected:
    void run() override;

private:
    const TransferSettings m_settings;
    const TransferTarget m_target;
    const bool m_reportProgress;
    std::atomic<bool> m_cancelRequested{false};
    bool m_succeeded = false;
    qint32 m_totalSize = 0;
    QByteArray m_result;
    QString m_certificateError;
    QString m_failure;
    bool m_tooLarge = false;
};
