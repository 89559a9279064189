#pragma once

#include "FileSetInstall.h"
#include "HTTPGet.h"
#include "LineList.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>

class CatalogueUpdateWindows;
class Dialogs;
class StationList;

// The catalogue update of the player window: at start it asks the catalogue server for its
// version file and, when that differs from the local one and the user agrees, downloads the
// TV, radio and camera files, installs them and closes the program so that the next start
// loads them.
//
// The six files are installed all or nothing: each accepted download is kept aside, and
// only when all six have been accepted are the catalogue files replaced, the version file
// last, and the lists refilled. Any failure leaves lists and files as they were.
//
// What a server sends is bounded: a version text of more than 4 KiB is no version, a
// catalogue file may have at most MaxListFileBytes, each transfer must keep a minimum
// average rate, and the six downloads together have a deadline after which they are
// cancelled and the download has failed.
class CatalogueUpdate : public QObject
{
    Q_OBJECT

public:
    // The whole download of the six files is given up after this long.
    static constexpr std::chrono::milliseconds DefaultDownloadDeadline = std::chrono::minutes(10);

    // updateServer is the "UpdateServer" setting: a host, optionally with "http://", or
    // with "https://" for TLS with the server's certificate checked; empty means no check
    // is made.
    CatalogueUpdate(const QString &dataDirectory, const QString &updateServer, StationList &tv,
                    StationList &radio, StationList &cams, Dialogs &dialogs, CatalogueUpdateWindows &windows,
                    QObject *parent = nullptr);
    ~CatalogueUpdate() override;

    // Starts the version check and returns at once; the handlers below do the rest.
    void StartUpdateCheck();

    // A PEM file of the certificate authorities an https server is checked against instead
    // of the system's (a private catalogue server's, or a test's).
    void setCertificateAuthorities(const QString &pemFile);
    void setDownloadDeadline(std::chrono::milliseconds deadline);

    bool DownloadFailed() const { return m_downloadFailed; }
    // The version holder: the server's version text, byte for byte, once it has arrived.
    const QByteArray &version() const { return m_version; }

    // http1 fetches the version file, http2 to http7 the six catalogue files.
    THTTPGet *const http1;
    THTTPGet *const http2;
    THTTPGet *const http3;
    THTTPGet *const http4;
    THTTPGet *const http5;
    THTTPGet *const http6;
    THTTPGet *const http7;

private slots:
    void http1DoneFile(QObject *Sender, const QString &FileName, qint32 FileSize);
    void http1Error(QObject *Sender);

private:
    struct CatalogueRow {
        THTTPGet *http;
        StationList *list;
        bool holdsLinks;
        QString fileName;
        std::optional<LineList> accepted;
    };

    // http2DoneFile … http7DoneFile: one procedure for the six rows.
    void httpCatalogueDoneFile(CatalogueRow &row);
    void startCatalogueDownload();
    void cancelCatalogueDownload();
    void countReport();
    void giveVerdict();
    InstallResult installCatalogue();
    QString dataFile(const QString &name) const;
    QString serverAddress(const QString &path) const;
    std::array<THTTPGet *, 7> components() const;

    const QString m_dataDirectory;
    bool m_secure = false;
    const QString m_serverHost;
    Dialogs &m_dialogs;
    CatalogueUpdateWindows &m_windows;
    std::array<CatalogueRow, 6> m_rows;
    int m_reportsArrived = 0;
    bool m_downloadFailed = false;
    QByteArray m_version;
    QTimer m_deadline;
};
