#pragma once

#include <QObject>
#include <QString>

#include <memory>

class LiveStreamSource;
class PlayerApplication;
class PlayerSettings;
class StreamRecorder;

// Where recordings go: RecordFolder, or the music folder's "Quillo Vela" when it names none.
QString RecordBaseFolder(const PlayerSettings &settings);

// The "Record" action: records the station playing, when it comes through the player's own
// connection, into RecordFolder (or the music folder's "Quillo Vela") under the station's
// name. The recorder listens to every live stream the Media Player side opens, so that it
// knows the stream's kind and title whenever recording starts.
class RecordControl : public QObject
{
    Q_OBJECT

public:
    RecordControl(PlayerApplication &player, LiveStreamSource *source, QObject *parent = nullptr);
    ~RecordControl() override;

    void toggle();
    void stop();
    bool isRecording() const;
    // Where recordings go when the settings name no folder.
    static QString defaultFolder();
    QString baseFolder() const;
    // The folder of the recording under way; empty when none is.
    QString folder() const { return isRecording() ? m_folder : QString(); }

signals:
    // Recording started or stopped.
    void changed();

private:
    void start();
    void showStatus(const QString &text);

    PlayerApplication &m_player;
    LiveStreamSource *m_source;
    std::shared_ptr<StreamRecorder> m_recorder;
    QString m_folder;
};
