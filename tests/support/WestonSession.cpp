/*
 * Runs a private weston compositor for a test and lets this process join it as a client. The
 * constructor makes a scratch directory with a 0700 runtime subdirectory and forks weston there
 * with a filtered environment. It then polls the socket until weston answers, the child ends or
 * StartMs passes, and any failure leaves its reason in m_error. becomeClient points this process
 * at the socket and, for X11, reads the XWayland display from weston's log. The destructor stops
 * the child and removes the directory.
 */
#include "WestonSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern char **environ;

namespace {

constexpr int StartMs = 60000;
constexpr int PollMs = 50;
const QByteArray SocketName = "quillo-test";

bool canConnect(const QByteArray &socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path with no room left for its terminating zero in sun_path counts as not connectable; the
    // address is zero-filled, so a shorter path ends with a zero.
    if (socketPath.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A successful connect is the sign that weston accepts clients; the probe socket is closed at
    // once.
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

// The caller's environment with the compositor's runtime directory, and without the displays
// of the session the test itself runs in.
std::vector<QByteArray> westonEnvironment(const QByteArray &runtimeDirectory)
{
    std::vector<QByteArray> environment;
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (!variable.startsWith("XDG_RUNTIME_DIR=") && !variable.startsWith("WAYLAND_DISPLAY=")
            && !variable.startsWith("DISPLAY="))
            environment.push_back(variable);
    }
    environment.push_back("XDG_RUNTIME_DIR=" + runtimeDirectory);
    return environment;
}

// execve needs null-terminated arrays of char pointers; these point into strings, so the strings
// must outlive the exec, as arguments and environment do in the constructor.
std::vector<char *> pointers(std::vector<QByteArray> &strings)
{
    std::vector<char *> result;
    for (QByteArray &string : strings)
        result.push_back(string.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

WestonSession::WestonSession(QSize outputSize)
    : m_outputSize(outputSize)
{
    // mkdtemp replaces the six X's in place with a unique name and creates the directory with
    // owner-only access.
    QByteArray directory = QDir::tempPath().toLocal8Bit() + "/quillo-weston-XXXXXX";
    if (!mkdtemp(directory.data())) {
        m_error = QStringLiteral("no scratch directory for weston");
        return;
    }
    // m_directory is set only once the directory exists, so the destructor removes only what was
    // made here.
    m_directory = directory;
    // weston refuses a runtime directory that others may enter.
    m_runtimeDirectory = m_directory + "/runtime";
    if (mkdir(m_runtimeDirectory.constData(), 0700) != 0) {
        m_error = QStringLiteral("no runtime directory for weston");
        return;
    }
    // XWayland's sockets go where every X server's do; a machine that never ran one lacks
    // the directory, and weston's XWayland then gives up.
    if (mkdir("/tmp/.X11-unix", 01777) == 0)
        chmod("/tmp/.X11-unix", 01777);

    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        m_error = QStringLiteral("weston is not installed (scripts/install-deps --tests installs it)");
        return;
    }
    // argv[0] is the full path from findExecutable, since execve does not search PATH; --socket
    // names the socket under the runtime directory that the poll and becomeClient use.
    std::vector<QByteArray> arguments = {
        weston.toLocal8Bit(),
        "--backend=headless-backend.so",
        "--use-gl",
        "--width=" + QByteArray::number(outputSize.width()),
        "--height=" + QByteArray::number(outputSize.height()),
        "--socket=" + SocketName,
        "--xwayland",
        "--idle-time=0",
        "--no-config",
        // The screenshooter is part of the debug protocol.
        "--debug",
        "--log=" + m_directory + "/weston.log",
    };
    // The vectors and their pointer arrays are built before fork, so the child only calls prctl,
    // open, dup2, execve and _exit.
    std::vector<QByteArray> environment = westonEnvironment(m_runtimeDirectory);
    std::vector<char *> argv = pointers(arguments);
    std::vector<char *> envp = pointers(environment);
    const QByteArray output = m_directory + "/weston.out";

    m_pid = fork();
    if (m_pid == 0) {
        // The compositor ends with the test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The child's standard output and error go to weston.out, which logTail reads back.
        const int out = open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // execve returns only on failure; _exit(127) then ends the child without running atexit
        // handlers or flushing stdio buffers copied from the parent, and the poll below sees it
        // end.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (m_pid < 0) {
        m_error = QStringLiteral("weston could not be started");
        return;
    }

    const QByteArray socketPath = m_runtimeDirectory + "/" + SocketName;
    QElapsedTimer waited;
    waited.start();
    // Each round checks the socket, then whether the child already ended (WNOHANG does not block),
    // then the StartMs bound, sleeping PollMs between rounds.
    while (!canConnect(socketPath)) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The ended child has been reaped here, so m_pid is cleared and the destructor signals
            // nothing.
            m_pid = -1;
            m_error = QStringLiteral("weston ended at start (status %1):\n%2").arg(status).arg(logTail());
            return;
        }
        if (waited.elapsed() > StartMs) {
            m_error = QStringLiteral("weston did not open its socket within %1 s:\n%2").arg(StartMs / 1000).arg(logTail());
            return;
        }
        QThread::msleep(PollMs);
    }
}

WestonSession::~WestonSession()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        QElapsedTimer waited;
        waited.start();
        // SIGTERM comes first, with up to 10 seconds to exit; after that SIGKILL and a blocking
        // waitpid, so the child is always reaped.
        while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (waited.elapsed() > 10000) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
                break;
            }
            QThread::msleep(PollMs);
        }
    }
    // Empty only when mkdtemp failed, so there is nothing to remove.
    if (!m_directory.isEmpty())
        QDir(QString::fromLocal8Bit(m_directory)).removeRecursively();
}

bool WestonSession::becomeClient(const QByteArray &platform)
{
    // A session that failed to start takes no clients, and the environment is left as it was.
    if (!m_error.isEmpty())
        return false;
    // Qt's wayland platform finds the compositor through XDG_RUNTIME_DIR and WAYLAND_DISPLAY, so
    // these are set for both platforms.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDirectory);
    qputenv("WAYLAND_DISPLAY", SocketName);
    qputenv("QT_QPA_PLATFORM", platform);
    if (platform != "xcb")
        return true;
    // For xcb, DISPLAY must name XWayland's display, which is known only from weston's log.
    const QByteArray display = waitForX11Display();
    if (display.isEmpty()) {
        m_error = QStringLiteral("weston named no XWayland display within %1 s:\n%2").arg(StartMs / 1000).arg(logTail());
        return false;
    }
    qputenv("DISPLAY", display);
    return true;
}

// weston names the display once it listens for X11 clients; XWayland itself starts when the
// first one connects.
QByteArray WestonSession::waitForX11Display()
{
    // Captures the display name with its colon, such as ":1", which becomes DISPLAY.
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() <= StartMs) {
        // The log is reopened and read whole each round, since weston keeps appending to it,
        // within the same StartMs bound as the constructor's wait.
        QFile log(QString::fromLocal8Bit(m_directory + "/weston.log"));
        if (log.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch match = listening.match(QString::fromLocal8Bit(log.readAll()));
            if (match.hasMatch())
                return match.captured(1).toLocal8Bit();
        }
        QThread::msleep(PollMs);
    }
    return {};
}

QImage WestonSession::screenshot(QString *why) const
{
    // A fresh shots directory on each call, so the one PNG the screenshooter writes into its
    // working directory is the only file found.
    const QString shots = QString::fromLocal8Bit(m_directory + "/shots");
    QDir(shots).removeRecursively();
    QDir().mkpath(shots);
    QProcess shooter;
    shooter.setWorkingDirectory(shots);
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // A failure to start, a crash, a timeout or a nonzero exit all give a null image, with the
    // tool's error and output in why.
    if (!shooter.waitForFinished(StartMs) || shooter.exitStatus() != QProcess::NormalExit || shooter.exitCode() != 0) {
        *why = QStringLiteral("weston-screenshooter failed: %1 %2").arg(shooter.errorString(),
                                                                       QString::fromLocal8Bit(shooter.readAll()));
        return {};
    }
    const QStringList pictures = QDir(shots).entryList({QStringLiteral("*.png")}, QDir::Files);
    // No picture and several pictures both count as failure, since either way no single screenshot
    // can be picked.
    if (pictures.size() != 1) {
        *why = QStringLiteral("weston-screenshooter wrote %1 pictures").arg(pictures.size());
        return {};
    }
    QImage image(shots + u'/' + pictures.first());
    if (image.isNull())
        *why = QStringLiteral("the screenshot %1 could not be read").arg(pictures.first());
    // Converted to RGB32 so callers compare pixels in one format whatever the PNG held; a null
    // image stays null.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString WestonSession::logTail() const
{
    QString text;
    // Only the last 3000 bytes of each file, log first and then output, are kept so error messages
    // stay short; a missing file adds nothing.
    for (const char *name : {"/weston.log", "/weston.out"}) {
        QFile file(QString::fromLocal8Bit(m_directory + name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(file.readAll().right(3000));
    }
    return text;
}
