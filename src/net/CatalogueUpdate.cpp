#include "CatalogueUpdate.h"

#include "CatalogueFiles.h"
#include "CatalogueUpdateWindows.h"
#include "DataDirectory.h"
#include "Dialogs.h"
#include "DisplayText.h"
#include "FileSetInstall.h"
#include "ListFile.h"
#include "StationList.h"

#include <QFile>

#include <optional>
#include <vector>

namespace {

const QString LocalVersionFile = QStringLiteral("quillomain.ver");
const QString ReceivedVersionFile = QStringLiteral("quillomain.cmp");
// A catalogue file of this size or less is taken for an error page or a broken download.
constexpr qint64 MaximumRejectedSize = 1000;

QString hostOfSetting(const QString &setting)
{
    QString host = setting.trimmed();
    if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        host.remove(0, 7);
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

QString temporaryName(const QString &catalogueFile)
{
    return catalogueFile.section(u'.', 0, 0) + QStringLiteral(".tmp");
}

} // namespace

CatalogueUpdate::CatalogueUpdate(const QString &dataDirectory, const QString &updateServer, StationList &tv,
                                 StationList &radio, StationList &cams, Dialogs &dialogs,
                                 CatalogueUpdateWindows &windows, QObject *parent)
    : QObject(parent)
    , http1(new THTTPGet(this))
    , http2(new THTTPGet(this))
    , http3(new THTTPGet(this))
    , http4(new THTTPGet(this))
    , http5(new THTTPGet(this))
    , http6(new THTTPGet(this))
    , http7(new THTTPGet(this))
    , m_dataDirectory(dataDirectory)
    , m_serverHost(hostOfSetting(updateServer))
    , m_dialogs(dialogs)
    , m_windows(windows)
    , m_rows{{
          {http2, &tv, false, QLatin1String(CatalogueFileNames[TvCategory].names), {}},
          {http3, &tv, true, QLatin1String(CatalogueFileNames[TvCategory].links), {}},
          {http4, &radio, false, QLatin1String(CatalogueFileNames[RadioCategory].names), {}},
          {http5, &radio, true, QLatin1String(CatalogueFileNames[RadioCategory].links), {}},
          {http6, &cams, false, QLatin1String(CatalogueFileNames[CamsCategory].names), {}},
          {http7, &cams, true, QLatin1String(CatalogueFileNames[CamsCategory].links), {}},
      }}
{
    connect(http1, &THTTPGet::OnDoneFile, this, &CatalogueUpdate::http1DoneFile);
    for (THTTPGet *http : components())
        connect(http, &THTTPGet::OnError, this, &CatalogueUpdate::http1Error);
    for (CatalogueRow &row : m_rows)
        connect(row.http, &THTTPGet::OnDoneFile, this, [this, &row] { httpCatalogueDoneFile(row); });
}

CatalogueUpdate::~CatalogueUpdate()
{
    // All transfers are told to stop before any is waited for, so they wind down together.
    const std::array<THTTPGet *, 7> all = components();
    for (THTTPGet *http : all)
        http->CancelDownload();
    for (THTTPGet *http : all) {
        const bool wasBusy = http->isBusy();
        const QString target = http->FileName();
        delete http;
        if (wasBusy)
            QFile::remove(target);
    }
}

void CatalogueUpdate::StartUpdateCheck()
{
    if (m_serverHost.isEmpty() || http1->isBusy())
        return;
    QFile::remove(dataFile(ReceivedVersionFile));
    http1->setURL(serverAddress(QStringLiteral("/data/quillomain.ver")));
    http1->setFileName(dataFile(ReceivedVersionFile));
    http1->StartDownload();
}

void CatalogueUpdate::http1DoneFile(QObject *, const QString &, qint32)
{
    const QByteArray local = readWholeFile(dataFile(LocalVersionFile)).value_or(QByteArrayLiteral("Trial"));
    const std::optional<QByteArray> received = readWholeFile(http1->FileName());
    QFile::remove(http1->FileName());
    if (!received)
        return;
    m_version = *received;
    if (m_version == local)
        return;

    const QString question = QStringLiteral("You use version ") + DisplayText(local)
        + QStringLiteral(" on your computer.\rYou may download new station list - version ") + DisplayText(m_version)
        + QStringLiteral(" from ") + m_serverHost + QStringLiteral(".\rDo You want to download it now?");
    if (m_dialogs.askYesNo(QStringLiteral("NEW STATIONS LIST FOUND"), question))
        startCatalogueDownload();
}

void CatalogueUpdate::startCatalogueDownload()
{
    m_windows.setWindowsEnabled(false);
    m_windows.setStatusText(QStringLiteral("Status: Downloading new stations list. Please wait!"));
    m_downloadFailed = false;
    m_reportsArrived = 0;
    for (CatalogueRow &row : m_rows) {
        row.accepted.reset();
        row.http->setURL(serverAddress(QStringLiteral("/data/") + row.fileName));
        row.http->setFileName(dataFile(temporaryName(row.fileName)));
        row.http->StartDownload();
    }
}

void CatalogueUpdate::httpCatalogueDoneFile(CatalogueRow &row)
{
    QFile temporary(row.http->FileName());
    bool readFailed = false;
    if (!temporary.open(QIODevice::ReadOnly) || temporary.size() <= MaximumRejectedSize) {
        m_downloadFailed = true;
    } else {
        row.accepted = ReadListFile(temporary.fileName());
        readFailed = !row.accepted;
        if (readFailed)
            m_downloadFailed = true;
    }
    temporary.close();
    temporary.remove();
    if (readFailed)
        m_dialogs.inform(QStringLiteral("Read error!"));
    countReport();
}

void CatalogueUpdate::http1Error(QObject *Sender)
{
    m_downloadFailed = true;
    auto *http = qobject_cast<THTTPGet *>(Sender);
    if (!http)
        return;
    // Whatever the failed transfer left behind is of no use to anyone.
    QFile::remove(http->FileName());
    if (http != http1)
        countReport();
}

void CatalogueUpdate::countReport()
{
    if (++m_reportsArrived == int(m_rows.size()))
        giveVerdict();
}

void CatalogueUpdate::giveVerdict()
{
    m_windows.setWindowsEnabled(true);
    if (!m_downloadFailed && !installCatalogue()) {
        m_downloadFailed = true;
        m_dialogs.inform(QStringLiteral("Write error!"));
    }
    for (CatalogueRow &row : m_rows)
        row.accepted.reset();

    if (m_downloadFailed) {
        m_windows.setStatusText(QStringLiteral("Status: Download NOT completed... Error."));
        m_dialogs.inform(QStringLiteral("Stations list download has failed. Please try again later."));
        return;
    }
    m_windows.setStatusText(QStringLiteral("Status: Download completed. Please restart to apply changes."));
    m_dialogs.inform(QStringLiteral("Download completed! Application will now close!\r"
                                    "Please restart. Thank You and have a nice entertainment."));
    m_windows.closeProgram();
}

bool CatalogueUpdate::installCatalogue()
{
    std::vector<FileContent> files;
    for (const CatalogueRow &row : m_rows)
        files.push_back({dataFile(row.fileName), row.accepted->serialize()});
    // Last, so that an interrupted install is offered again at the next start.
    files.push_back({dataFile(LocalVersionFile), m_version});
    if (!InstallFilesTogether(files))
        return false;

    for (CatalogueRow &row : m_rows) {
        if (row.holdsLinks)
            row.list->setLinks(std::move(*row.accepted));
        else
            row.list->setNames(std::move(*row.accepted));
    }
    return true;
}

QString CatalogueUpdate::dataFile(const QString &name) const
{
    return DataFilePath(m_dataDirectory, name);
}

QString CatalogueUpdate::serverAddress(const QString &path) const
{
    return QStringLiteral("http://") + m_serverHost + path;
}

std::array<THTTPGet *, 7> CatalogueUpdate::components() const
{
    return {http1, http2, http3, http4, http5, http6, http7};
}
