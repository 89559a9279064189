#pragma once

#include "LiveConnection.h"
#include "ReconnectSchedule.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class MpvCore;
struct mpv_event;

// Records one station into one file through a stretch of time, on a connection of its own,
// whatever the player plays meanwhile. A stream the player's own connection opens is written
// as its sound bytes come, in a file named for its content type; any other (HLS, TV, one the
// connection hands over) goes through a core of libmpv of its own, without sound or picture
// output, whose stream recording writes a Matroska file, a new one where the stream's
// timestamps jump back. A stream that drops is got
// back after the waits of a playing one; what went missing meanwhile is told.
class ProgrammeRecorder : public QObject
{
    Q_OBJECT

public:
    struct Stream {
        QByteArray link;
        QByteArray referrer;
        QByteArray userAgent;
    };

    // The file is "BASENAME.EXTENSION" in the folder (made when missing), or the first of
    // "BASENAME (2).EXTENSION"... that is free. libmpv is loaded from the file named.
    ProgrammeRecorder(Stream stream, QString folder, QString baseName, QString mpvLibrary,
                      QObject *parent = nullptr);
    ~ProgrammeRecorder() override;

    void start();
    // The file is closed; nothing more is written or told.
    void stop();
    QString file() const { return m_path; }

signals:
    // The file is open and is being written (again, a new one after libmpv lost the stream).
    void started(const QString &file);
    // A part of the stream went unrecorded.
    void interrupted();
    // Why the recording cannot go on (a file that cannot be made or written, no libmpv).
    void failed(const QString &message);

private:
    void connect();
    void connectionEvent(const LiveConnection::Event &event);
    void startWriting();
    void dropConnection();
    void attemptDue();

    void recordWithMpv();
    void loadIntoMpv();
    bool recordIntoNewFile();
    void drainMpv();
    void mpvEvent(const mpv_event &event);
    static void mpvWakeUp(void *self);

    std::optional<QString> openFile(const QString &extension);
    void fail(const QString &message);

    const Stream m_stream;
    const QString m_folder;
    const QString m_baseName;
    const QString m_mpvLibrary;
    bool m_stopped = false;
    QString m_path;
    ReconnectSchedule m_reconnect;

    // The own connection's way: its worker fills the connection's buffer, the writer takes it
    // out into the file.
    std::unique_ptr<LiveConnection> m_connection;
    bool m_connectionWaits = false;
    QFile m_file;
    std::thread m_writer;

    // libmpv's way.
    std::unique_ptr<MpvCore> m_core;
    std::atomic<bool> m_drainQueued{false};
    QElapsedTimer m_split;  // since the recording went into the file it writes now
};
