/*
 * Runs mpv idle with its IPC socket in a private temporary folder and talks to it by writing one
 * JSON command per line. waitUntilReady must connect before load or send, which only write to the
 * socket; the destructor drops the socket, then ends mpv, killing it after 5 s.
 */
#include "MpvPeer.h"

#include "ActionMoment.h"
#include "ProcessClock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

QString socketPath(const QTemporaryDir &directory)
{
    return directory.filePath(QStringLiteral("mpv.socket"));
}

} // namespace

MpvPeer::MpvPeer(const QStringList &options)
{
    // mpv's output is discarded, so no pipe of it can fill.
    m_mpv.setStandardOutputFile(QProcess::nullDevice());
    m_mpv.setStandardErrorFile(QProcess::nullDevice());
    m_mpv.start(QStringLiteral("mpv"), QStringList{"--no-config", "--idle=yes", "--no-terminal",
                                                   "--input-ipc-server=" + socketPath(m_directory)}
                                           + options);
}

MpvPeer::~MpvPeer()
{
    m_socket.abort();
    m_mpv.terminate();
    if (!m_mpv.waitForFinished(5000))
        m_mpv.kill();
    m_mpv.waitForFinished(1000);
}

bool MpvPeer::waitUntilReady(int timeoutMilliseconds)
{
    if (!m_mpv.waitForStarted(timeoutMilliseconds))
        return false;
    const double deadline = MonotonicMilliseconds() + timeoutMilliseconds;
    while (MonotonicMilliseconds() < deadline) {
        // The socket exists only once mpv has made it, so connecting is retried: 100 ms per try,
        // 50 ms between tries.
        m_socket.connectToServer(socketPath(m_directory));
        if (m_socket.waitForConnected(100))
            return true;
        m_socket.abort();
        QThread::msleep(50);
    }
    return false;
}

double MpvPeer::load(const QByteArray &url)
{
    // A minimum of 0: only the random 0 to 175 ms wait.
    waitForActionMoment(0);
    return send(QJsonArray{"loadfile", QString::fromUtf8(url), "replace"});
}

double MpvPeer::send(const QJsonArray &command)
{
    const QByteArray line = QJsonDocument(QJsonObject{{"command", command}}).toJson(QJsonDocument::Compact) + '\n';
    const double sent = MonotonicMilliseconds();
    m_socket.write(line);
    m_socket.flush();
    m_socket.waitForBytesWritten(1000);
    // Replies are not needed; reading them keeps the socket from filling.
    m_socket.readAll();
    return sent;
}
