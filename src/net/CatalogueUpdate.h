#pragma once

#include "FileSetInstall.h"
#include "HTTPGet.h"
#include "WholeFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <memory>

class CatalogueUpdateWindows;
class Dialogs;
class StationList;

// The catalogue update of the player: at start it asks the catalogue server for its
// version file and, when that differs from the local one and the user agrees, downloads the
// TV, radio and camera files, installs them and closes the program so that the next start
// loads them.
//
// Nothing is installed that is not a catalogue: the version text must be one (else the
// status line says that the server sent no station list, and nothing is asked), and so must
// every downloaded file, names and links of a category of the same count.
//
// The six files are installed all or nothing: each accepted download is staged beside its
// catalogue file, and only when all six have been accepted are the catalogue files replaced,
// the version file last, and the lists refilled. Any failure leaves lists and files as they
// were. The downloads go to temporary files of this process's own and are checked one at a
// time, so what a server sends is never all in memory at once.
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
        // The accepted download, checked and staged beside its catalogue file.
        std::unique_ptr<StagedFile> staged;
        qsizetype lines = 0;
    };

    // http2DoneFile … http7DoneFile: one procedure for the six rows.
    void httpCatalogueDoneFile(CatalogueRow &row);
    void startCatalogueDownload();
    void cancelCatalogueDownload();
    void countReport();
    void giveVerdict();
    bool namesAndLinksAgree() const;
    InstallResult installCatalogue();
    void refillLists();
    QString dataFile(const QString &name) const;
    QString temporaryFile(const QString &name, const QString &extension) const;
    void removeLeftoverDownloads() const;
    QString serverAddress(const QString &path) const;
    std::array<THTTPGet *, 7> components() const;

    const QString m_dataDirectory;
    bool m_secure = false;
    const QString m_serverHost;
    Dialogs &m_dialogs;
    CatalogueUpdateWindows &m_windows;
    const int m_instance;
    std::array<CatalogueRow, 6> m_rows;
    int m_reportsArrived = 0;
    bool m_downloadFailed = false;
    bool m_notACatalogue = false;
    bool m_stagingFailed = false;
    QByteArray m_version;
    QTimer m_deadline;
};
