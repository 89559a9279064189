/*
 * Owns one StreamRecorder, which it sets as the live stream source's tap for as long as it exists,
 * and starts or stops it for the Record action. start refuses, with a status message, when nothing
 * plays, when the session reports usesRealPlayer, when there is no source or it does not play its
 * own connection, or when the recorder itself refuses. Otherwise the recording goes into a folder
 * named after the station under the base folder. The recorder's failures and ends are queued to
 * this object's thread and passed on as changed.
 */
#include "RecordControl.h"

#include "LiveStreamSource.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "RecordingFileName.h"
#include "StatusLine.h"
#include "StreamRecorder.h"

#include <QDir>
#include <QStandardPaths>

RecordControl::RecordControl(PlayerApplication &player, LiveStreamSource *source, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_source(source)
    , m_recorder(std::make_shared<StreamRecorder>())
{
    // The recorder's signals come from the connection's worker thread.
    connect(m_recorder.get(), &StreamRecorder::failed, this, [this](const QString &message) {
        showStatus(message);
        emit changed();
    }, Qt::QueuedConnection);
    connect(m_recorder.get(), &StreamRecorder::ended, this, &RecordControl::changed, Qt::QueuedConnection);
    if (m_source)
        m_source->setLiveStreamTap(m_recorder);
}

RecordControl::~RecordControl()
{
    // The tap is taken from the source first, then the recorder is stopped whether or not it is
    // recording.
    if (m_source)
        m_source->setLiveStreamTap(nullptr);
    m_recorder->stop();
}

bool RecordControl::isRecording() const
{
    return m_recorder->isRecording();
}

void RecordControl::toggle()
{
    if (isRecording())
        stop();
    else
        start();
}

void RecordControl::stop()
{
    if (!isRecording())
        return;
    m_recorder->stop();
    emit changed();
}

void RecordControl::start()
{
    const PlaybackSession &session = m_player.session();
    if (!session.isPlaying()) {
        showStatus(tr("Play a station to record it"));
        return;
    }
    if (session.usesRealPlayer() || !m_source || !m_source->playsOwnConnection()) {
        showStatus(tr("This station cannot be recorded"));
        return;
    }
    const QString station = session.nowPlaying().stationName;
    // The station's name goes through SafeFileName before it becomes a folder name under the base
    // folder.
    const QString folder = QDir(baseFolder()).filePath(SafeFileName(station, {}));
    if (const std::optional<QString> refusal = m_recorder->start(folder, station)) {
        showStatus(*refusal);
        return;
    }
    // Kept only once the recorder has accepted the folder; folder() hands it out only while
    // recording is under way.
    m_folder = folder;
    emit changed();
}

namespace {

// QStandardPaths reads the music folder from the user-dirs file only; a folder set in the
// environment, as the XDG user directories allow, is meant to win over the file.
QString musicFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_MUSIC_DIR");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

} // namespace

QString RecordControl::defaultFolder()
{
    return QDir(musicFolder()).filePath(QStringLiteral("Quillo Vela"));
}

QString RecordControl::baseFolder() const
{
    return RecordBaseFolder(m_player.settings());
}

// A value of ~ or one starting with ~/ has the home path put in place of the ~: with a home of
// /home/ann, ~/Rec becomes /home/ann/Rec. Any other value, a relative one included, is returned as
// written.
QString RecordBaseFolder(const PlayerSettings &settings)
{
    const QString chosen = QString::fromUtf8(settings.text(RecordFolder));
    if (chosen.isEmpty())
        return RecordControl::defaultFolder();
    if (chosen == u'~' || chosen.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + chosen.mid(1);
    return chosen;
}

void RecordControl::showStatus(const QString &text)
{
    m_player.setStatusText(StatusLine(text));
}
