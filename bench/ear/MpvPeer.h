#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The mpv command line as the measuring peer: started idle with its IPC socket, then told to
// load one station after the other, as a script or a remote control drives it.
class MpvPeer
{
public:
    explicit MpvPeer(const QStringList &options);
    ~MpvPeer();
    MpvPeer(const MpvPeer &) = delete;
    MpvPeer &operator=(const MpvPeer &) = delete;

    // Waits until mpv listens on its socket; false when it did not within the timeout.
    bool waitUntilReady(int timeoutMilliseconds);
    // Sends "loadfile URL replace"; returns the moment just before the command went out.
    double load(const QByteArray &url);
    // Sends any command ("seek", "set_property"...) at once; returns the moment just before it
    // went out.
    double send(const QJsonArray &command);

private:
    QTemporaryDir m_directory;
    QProcess m_mpv;
    QLocalSocket m_socket;
};
