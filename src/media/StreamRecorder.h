#pragma once

#include "LiveStreamTap.h"

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Records a live stream as it comes: its sound bytes, untouched, split into files by the
// stream's titles. It listens to the stream all the time (it learns the content type, the
// station's name and the title playing) and writes only between start() and stop().
//
// With titles, each title is a file "ARTIST - TITLE.EXT" of the station's folder; a track
// that is not whole (the one playing when the recording starts, the one cut by a stop) ends
// in the folder's "incomplete" folder. Without titles, the files are "STATION YYYY-MM-DD
// HH-MM.EXT", a new one every hour. A connection that drops and comes back cuts nothing; a
// listener who moves in a stream kept to be moved in does, as what comes after a move does
// not follow what came before: the track before is cut, and the one after begins in its
// middle.
// Files are written as the bytes come and closed on a title change, stop(), the end of the
// stream, and when the recorder goes.
//
// start(), stop() and isRecording() belong to the GUI thread; the tap's calls come from the
// connection's worker. A file that cannot be written stops the recording, keeps what was
// written (a titled track it cut in the incomplete folder), and says why through failed(), a
// signal for a receiver on the GUI thread.
class StreamRecorder : public QObject, public LiveStreamTap
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    static const QString IncompleteFolder;

    explicit StreamRecorder(Clock clock = &QDateTime::currentDateTime, QObject *parent = nullptr);
    ~StreamRecorder() override;

    // Records into the station's folder (made when missing) from the next sound bytes on;
    // the station's name names the files of a stream without titles. The reason when the
    // folder cannot be made, or is not one of the file system.
    std::optional<QString> start(const QString &stationFolder, const QString &stationName);
    void stop();
    bool isRecording() const;

    void streamOpened(const QByteArray &contentType, const QByteArray &stationName) override;
    void soundReceived(const QByteArray &bytes) override;
    void titleReceived(const QByteArray &title) override;
    void streamInterrupted() override;
    void streamMoved() override;
    void streamClosed() override;

signals:
    // The recording stopped because a file could not be made or written.
    void failed(const QString &message);
    // The stream ended while recording: the recording is over.
    void ended();

private:
    // One file of the recording, open while its part of the stream comes.
    struct Part {
        QFile file;
        QString path;
        QString base;  // the title, or the station's name and the start time
        bool titled = false;
        bool incomplete = false;
        QDateTime started;
    };

    std::optional<QString> openPart(bool first);
    std::optional<QString> moveToIncomplete(Part &part);
    QString closePart(bool cut);
    std::optional<QString> write(const QByteArray &bytes);
    void failWith(std::unique_lock<std::mutex> &lock, const QString &message);
    QString extension() const;
    static QString unableToWrite(const QString &path, const QString &reason);

    const Clock m_clock;
    mutable std::mutex m_mutex;
    QByteArray m_contentType;
    std::optional<QString> m_title;  // of the stream, recording or not

    bool m_recording = false;
    QString m_folder;
    QString m_stationName;
    std::unique_ptr<Part> m_part;
    // The first part of a recording, a track that began before it, is behind.
    bool m_firstPartDone = false;
};
