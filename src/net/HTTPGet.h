#pragma once

#include "TransferSettings.h"

#include <QObject>

#include <memory>

class THTTPGetThread;

// Fetches one resource over HTTP into a file, on a worker thread per transfer, and reports
// the outcome on the GUI thread through its signals. Configured through its properties,
// which a transfer copies when it starts.
//
// Reports are synchronous: the worker waits until the GUI thread has run the handler, so a
// transfer advances only while the GUI thread processes events.
class THTTPGet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString AcceptTypes READ AcceptTypes WRITE setAcceptTypes)
    Q_PROPERTY(QString Agent READ Agent WRITE setAgent)
    Q_PROPERTY(bool BinaryData READ BinaryData WRITE setBinaryData)
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(bool UseCache READ UseCache WRITE setUseCache)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)
    Q_PROPERTY(QString UserName READ UserName WRITE setUserName)
    Q_PROPERTY(QString Password READ Password WRITE setPassword)
    Q_PROPERTY(QByteArray PostQuery READ PostQuery WRITE setPostQuery)
    Q_PROPERTY(QString Referer READ Referer WRITE setReferer)
    Q_PROPERTY(bool WaitThread READ WaitThread WRITE setWaitThread)
    Q_PROPERTY(int StallTimeout READ StallTimeout WRITE setStallTimeout)
    Q_PROPERTY(qint64 MaxSize READ MaxSize WRITE setMaxSize)
    Q_PROPERTY(int MinimumAverageRate READ MinimumAverageRate WRITE setMinimumAverageRate)
    Q_PROPERTY(QString CertificateAuthorities READ CertificateAuthorities WRITE setCertificateAuthorities)

public:
    explicit THTTPGet(QObject *owner = nullptr);
    ~THTTPGet() override;

    QString AcceptTypes() const { return m_properties.acceptTypes; }
    void setAcceptTypes(const QString &value) { m_properties.acceptTypes = value; }
    QString Agent() const { return m_properties.agent; }
    void setAgent(const QString &value) { m_properties.agent = value; }
    bool BinaryData() const { return m_properties.binaryData; }
    void setBinaryData(bool value) { m_properties.binaryData = value; }
    QString URL() const { return m_properties.url; }
    void setURL(const QString &value) { m_properties.url = value; }
    // The URL is a whole encoded http or https address, its port included, taken as it is
    // instead of the catalogue server's host and path.
    void setExactAddress(bool value) { m_properties.exactAddress = value; }
    bool UseCache() const { return m_properties.useCache; }
    void setUseCache(bool value) { m_properties.useCache = value; }
    QString FileName() const { return m_properties.fileName; }
    void setFileName(const QString &value) { m_properties.fileName = value; }
    QString UserName() const { return m_properties.userName; }
    void setUserName(const QString &value) { m_properties.userName = value; }
    QString Password() const { return m_properties.password; }
    void setPassword(const QString &value) { m_properties.password = value; }
    // Sent as it is, so it must already be form-encoded; not empty makes the request a POST.
    QByteArray PostQuery() const { return m_properties.postQuery; }
    void setPostQuery(const QByteArray &value) { m_properties.postQuery = value; }
    QString Referer() const { return m_properties.referer; }
    void setReferer(const QString &value) { m_properties.referer = value; }
    bool WaitThread() const { return m_waitThread; }
    void setWaitThread(bool value) { m_waitThread = value; }
    // Seconds without any data after which a connection is given up; 0 waits for ever.
    int StallTimeout() const { return m_properties.stallTimeout; }
    void setStallTimeout(int value) { m_properties.stallTimeout = value; }
    // The most bytes a response body may have; a longer one fails. 0 accepts any length.
    qint64 MaxSize() const { return m_properties.maxSize; }
    void setMaxSize(qint64 value) { m_properties.maxSize = value; }
    // Bytes per second a transfer must average once StallTimeout seconds have passed; 0 for any.
    int MinimumAverageRate() const { return m_properties.minimumAverageRate; }
    void setMinimumAverageRate(int value) { m_properties.minimumAverageRate = value; }
    // A PEM file of the certificate authorities that https servers are checked against;
    // empty for the system's. Certificates are always checked.
    QString CertificateAuthorities() const { return m_properties.certificateAuthorities; }
    void setCertificateAuthorities(const QString &value) { m_properties.certificateAuthorities = value; }
    // Why the last transfer's https server was not trusted; empty when it failed otherwise,
    // or did not fail. Valid from the transfer's OnError on until the next start.
    const QString &CertificateError() const { return m_certificateError; }
    // Why the last transfer failed, in a few words ("HTTP 404", "Connection refused"), and
    // whether its body was longer than MaxSize. Valid from its OnError on until the next start.
    const QString &Failure() const { return m_failure; }
    bool TooLarge() const { return m_tooLarge; }

    // Starts a transfer into FileName; ignored while a transfer runs. With WaitThread set
    // it returns only after the transfer has reported, dispatching events meanwhile.
    void StartDownload();
    // The same, but the body is collected in memory and reported by OnDoneString; a
    // transfer that received nothing fails.
    void StartDownloadToString();
    // Stops the running transfer, which then ends with OnError; without one it does nothing.
    void CancelDownload();
    bool isBusy() const { return m_worker != nullptr; }

signals:
    // Sender is the transfer's worker, not the component.
    void OnProgress(QObject *Sender, qint32 TotalSize, qint32 Readed);
    void OnDoneFile(QObject *Sender, const QString &FileName, qint32 FileSize);
    void OnDoneString(QObject *Sender, const QByteArray &Result);
    void OnError(QObject *Sender);

private slots:
    void DownloadFinished();
    void ReportProgress(qint32 TotalSize, qint32 Readed);

private:
    void start(TransferTarget target);
    void waitForCompletion();

    TransferSettings m_properties;
    bool m_waitThread = false;
    std::unique_ptr<THTTPGetThread> m_worker;
    quint64 m_completedTransfers = 0;
    bool m_reportRunning = false;
    QString m_certificateError;
    QString m_failure;
    bool m_tooLarge = false;
};
