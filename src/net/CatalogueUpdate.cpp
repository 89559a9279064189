#include "CatalogueUpdate.h"

#include "CatalogueDownloadCheck.h"
#include "CatalogueFiles.h"
#include "CatalogueUpdateWindows.h"
#include "DataDirectory.h"
#include "Dialogs.h"
#include "DisplayText.h"
#include "FileSetInstall.h"
#include "ListFile.h"
#include "StationList.h"
#include "StatusLine.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString LocalVersionFile = QLatin1String(CatalogueVersionFile);
const char NotACatalogue[] = QT_TRANSLATE_NOOP("CatalogueUpdate", "Update failed: the server did not send a station list.");
// A catalogue file of this size or less is taken for an error page or a broken download.
constexpr qint64 MaximumRejectedSize = 1000;
// The question shows no more of a version text than its first line, cut to this length.
constexpr qsizetype MaxShownVersionLength = 200;
// Below this average rate a transfer of the update is given up (after its stall timeout).
constexpr int MinimumAverageRate = 512;

const QLatin1String PlainScheme("http://");
const QLatin1String SecureScheme("https://");

// Updates made so far in this process, which tells their temporary files apart.
int updatesMade = 0;

// The "UpdateServer" setting as the address of the server: a host, optionally after
// "http://" or "https://", any slashes after it dropped.
QString serverOfSetting(const QString &setting, bool &secure)
{
    QString host = setting.trimmed();
    secure = host.startsWith(SecureScheme, Qt::CaseInsensitive);
    if (secure)
        host.remove(0, SecureScheme.size());
    else if (host.startsWith(PlainScheme, Qt::CaseInsensitive))
        host.remove(0, PlainScheme.size());
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

// The first line of a version text, cut to the length the question shows.
QString shownVersion(const QByteArray &version)
{
    qsizetype end = 0;
    while (end < version.size() && version[end] != '\r' && version[end] != '\n')
        ++end;
    QString line = DisplayText(QByteArrayView(version).first(end));
    if (line.size() > MaxShownVersionLength) {
        line.truncate(MaxShownVersionLength);
        if (line.back().isHighSurrogate())
            line.chop(1);
    }
    return line;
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
    , m_serverHost(serverOfSetting(updateServer, m_secure))
    , m_dialogs(dialogs)
    , m_windows(windows)
    , m_instance(++updatesMade)
    , m_rows{{
          {http2, &tv, false, QLatin1String(CatalogueFileNames[TvCategory].names), {}, 0},
          {http3, &tv, true, QLatin1String(CatalogueFileNames[TvCategory].links), {}, 0},
          {http4, &radio, false, QLatin1String(CatalogueFileNames[RadioCategory].names), {}, 0},
          {http5, &radio, true, QLatin1String(CatalogueFileNames[RadioCategory].links), {}, 0},
          {http6, &cams, false, QLatin1String(CatalogueFileNames[CamsCategory].names), {}, 0},
          {http7, &cams, true, QLatin1String(CatalogueFileNames[CamsCategory].links), {}, 0},
      }}
{
    connect(http1, &THTTPGet::OnDoneFile, this, &CatalogueUpdate::http1DoneFile);
    for (THTTPGet *http : components()) {
        connect(http, &THTTPGet::OnError, this, &CatalogueUpdate::http1Error);
        http->setMinimumAverageRate(MinimumAverageRate);
    }
    http1->setMaxSize(MaxVersionBytes);
    for (CatalogueRow &row : m_rows) {
        connect(row.http, &THTTPGet::OnDoneFile, this, [this, &row] { httpCatalogueDoneFile(row); });
        row.http->setMaxSize(MaxListFileBytes);
    }
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(DefaultDownloadDeadline);
    connect(&m_deadline, &QTimer::timeout, this, &CatalogueUpdate::cancelCatalogueDownload);
}

void CatalogueUpdate::setCertificateAuthorities(const QString &pemFile)
{
    for (THTTPGet *http : components())
        http->setCertificateAuthorities(pemFile);
}

void CatalogueUpdate::setDownloadDeadline(std::chrono::milliseconds deadline)
{
    m_deadline.setInterval(deadline);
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
    removeLeftoverDownloads();
    const QString received = temporaryFile(LocalVersionFile, QStringLiteral("cmp"));
    http1->setURL(serverAddress(QStringLiteral("/data/quillomain.ver")));
    http1->setFileName(received);
    http1->StartDownload();
}

void CatalogueUpdate::http1DoneFile(QObject *, const QString &, qint32)
{
    const QByteArray local =
        ReadWholeFile(dataFile(LocalVersionFile), MaxVersionBytes).value_or(QByteArrayLiteral("Trial"));
    const std::optional<QByteArray> received = ReadWholeFile(http1->FileName(), MaxVersionBytes);
    QFile::remove(http1->FileName());
    if (!received)
        return;
    // A login page of a hotel's network, say, is no version; asking to install it would
    // replace the station lists with more of the same.
    if (!IsVersionText(*received)) {
        m_windows.setStatusText(StatusLine(tr(NotACatalogue)));
        return;
    }
    m_version = *received;
    if (m_version == local)
        return;

    const QString question = tr("You use version %1 on your computer.\rYou may download new station list - version %2 "
                                "from %3.\rDo You want to download it now?")
                                 .arg(shownVersion(local), shownVersion(m_version), m_serverHost);
    if (m_dialogs.askYesNo(tr("NEW STATIONS LIST FOUND"), question))
        startCatalogueDownload();
}

void CatalogueUpdate::startCatalogueDownload()
{
    m_windows.setWindowsEnabled(false);
    m_windows.setStatusText(tr("Status: Downloading new stations list. Please wait!"));
    m_downloadFailed = false;
    m_notACatalogue = false;
    m_stagingFailed = false;
    m_reportsArrived = 0;
    for (CatalogueRow &row : m_rows) {
        row.staged.reset();
        row.http->setURL(serverAddress(QStringLiteral("/data/") + row.fileName));
        row.http->setFileName(temporaryFile(row.fileName, QStringLiteral("tmp")));
        row.http->StartDownload();
    }
    m_deadline.start();
}

void CatalogueUpdate::cancelCatalogueDownload()
{
    for (const CatalogueRow &row : m_rows)
        row.http->CancelDownload();
}

void CatalogueUpdate::httpCatalogueDoneFile(CatalogueRow &row)
{
    const QString temporary = row.http->FileName();
    const bool arrived = FileExists(temporary);
    std::optional<QByteArray> text = ReadWholeFile(temporary, MaxListFileBytes);
    QFile::remove(temporary);
    if (!text) {
        m_downloadFailed = true;
        if (arrived)
            m_dialogs.inform(tr("Read error!"));
    } else if (text->size() <= MaximumRejectedSize) {
        m_downloadFailed = true;
    } else if (std::optional<CheckedList> checked =
                   CheckDownloadedList(std::exchange(*text, {}), row.holdsLinks ? ListKind::Links : ListKind::Names)) {
        row.lines = checked->lines;
        row.staged = std::make_unique<StagedFile>(dataFile(row.fileName));
        if (!row.staged->stage(checked->text)) {
            row.staged.reset();
            m_stagingFailed = true;
            m_downloadFailed = true;
        }
    } else {
        m_notACatalogue = true;
        m_downloadFailed = true;
    }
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
    if (http != http1) {
        countReport();
        return;
    }
    // A failed check says nothing, as the server may simply be out of reach; but a server
    // whose certificate cannot be trusted is one the user has to hear about.
    if (!http1->CertificateError().isEmpty())
        m_windows.setStatusText(StatusLine(tr("Update check failed: ") + http1->CertificateError()));
}

void CatalogueUpdate::countReport()
{
    if (++m_reportsArrived == int(m_rows.size()))
        giveVerdict();
}

void CatalogueUpdate::giveVerdict()
{
    m_deadline.stop();
    m_windows.setWindowsEnabled(true);
    if (!m_downloadFailed && !namesAndLinksAgree()) {
        m_notACatalogue = true;
        m_downloadFailed = true;
    }
    if (m_stagingFailed)
        m_dialogs.inform(tr("Write error!"));
    if (!m_downloadFailed) {
        switch (installCatalogue()) {
        case InstallResult::Installed:
            break;
        case InstallResult::NothingChanged:
            m_downloadFailed = true;
            m_dialogs.inform(tr("Write error!"));
            break;
        case InstallResult::Incomplete:
            m_downloadFailed = true;
            m_dialogs.inform(tr("Write error! The stations list on this computer may be incomplete.\r"
                                "The download will be offered again at the next start."));
            break;
        }
    }
    // Uncommitted, the staged files are removed with their objects.
    for (CatalogueRow &row : m_rows)
        row.staged.reset();

    if (m_downloadFailed) {
        m_windows.setStatusText(m_notACatalogue ? StatusLine(tr(NotACatalogue)) : tr("Status: Download NOT completed... Error."));
        m_dialogs.inform(tr("Stations list download has failed. Please try again later."));
        return;
    }
    refillLists();
    m_windows.setStatusText(tr("Status: Download completed. Please restart to apply changes."));
    m_dialogs.inform(tr("Download completed! Application will now close!\r"
                        "Please restart. Thank You and have a nice entertainment."));
    m_windows.closeProgram();
}

// A category whose names outnumber its links, or the other way round, would pair names with
// the wrong stations.
bool CatalogueUpdate::namesAndLinksAgree() const
{
    for (size_t names = 0; names < m_rows.size(); names += 2) {
        if (m_rows[names].lines != m_rows[names + 1].lines)
            return false;
    }
    return true;
}

InstallResult CatalogueUpdate::installCatalogue()
{
    std::vector<std::unique_ptr<StagedFile>> files;
    for (CatalogueRow &row : m_rows)
        files.push_back(std::move(row.staged));
    // Last, so that an interrupted install is offered again at the next start.
    files.push_back(std::make_unique<StagedFile>(dataFile(LocalVersionFile)));
    if (!files.back()->stage(m_version))
        return InstallResult::NothingChanged;
    return InstallFilesTogether(files);
}

// The lists show the new catalogue as it was installed, read back one file at a time.
void CatalogueUpdate::refillLists()
{
    for (CatalogueRow &row : m_rows) {
        LineList lines = ReadListFile(dataFile(row.fileName)).value_or(LineList());
        if (row.holdsLinks)
            row.list->setLinks(std::move(lines));
        else
            row.list->setNames(std::move(lines));
    }
}

QString CatalogueUpdate::dataFile(const QString &name) const
{
    return DataFilePath(m_dataDirectory, name);
}

// The temporary files are this update's own: two players updating one folder at once must
// not read, or remove, each other's downloads.
QString CatalogueUpdate::temporaryFile(const QString &name, const QString &extension) const
{
    return dataFile(name.section(u'.', 0, 0) + u'.' + QString::number(QCoreApplication::applicationPid()) + u'-'
                    + QString::number(m_instance) + u'.' + extension);
}

// Downloads of a player that ended during its update (it was killed, the power went) are
// of no use to anyone; those of a player still running are its own. Only the player that
// holds the data directory updates it, so that is rarely more than this one.
void CatalogueUpdate::removeLeftoverDownloads() const
{
    const QString ownPid = QString::number(QCoreApplication::applicationPid());
    QDir directory(m_dataDirectory);
    for (const QString &name : directory.entryList({QStringLiteral("*.tmp"), QStringLiteral("*.cmp")}, QDir::Files)) {
        const QString pid = name.section(u'.', 1, 1).section(u'-', 0, 0);
        if (pid != ownPid && (pid.toLongLong() <= 0 || ::kill(pid_t(pid.toLongLong()), 0) != 0))
            directory.remove(name);
    }
}

QString CatalogueUpdate::serverAddress(const QString &path) const
{
    return (m_secure ? SecureScheme : PlainScheme) + m_serverHost + path;
}

std::array<THTTPGet *, 7> CatalogueUpdate::components() const
{
    return {http1, http2, http3, http4, http5, http6, http7};
}
