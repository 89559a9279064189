#pragma once

#include "MediaEngine.h"
#include "MpvCore.h"
#include "PlaybackStatus.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>

struct mpv_event;
struct mpv_event_property;
class MpvVideoRenderer;

// A media engine on one libmpv core. Until the first play neither libmpv nor a core exists:
// what is set before then is kept and given to the core when it is made. The core's events
// are drained on the GUI thread.
class MpvEngine : public MediaEngine
{
    Q_OBJECT

public:
    using AudioOutput = MpvCore::AudioOutput;

    explicit MpvEngine(AudioOutput audio = AudioOutput::System, QObject *parent = nullptr);
    // Loads libmpv from the given file instead of the installed one.
    MpvEngine(AudioOutput audio, QObject *parent, QString libraryFileName);
    ~MpvEngine() override;

    void setSource(const QByteArray &link) override;
    void play() override;
    void stop() override;
    void close() override;

    void setShown(bool shown) override;
    bool isShown() const override { return m_shown; }

    void setVolume(int percent) override;
    void setMute(bool muted) override;
    void setFit(bool fit) override;
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() const override { return m_fullScreen; }

    void setOption(const QByteArray &name, const QByteArray &value) override;
    QString statusText() const override { return m_status.text(); }
    bool isPlaying() const override { return m_status.isActive(); }
    QString streamTitle() const override { return m_status.streamTitle(); }
    VideoRenderer *videoRenderer() override;

    // A property of the core as libmpv reports it in text ("50.000000", "yes"); empty when the
    // core has no such property or is not made yet. It waits for the core: not for the GUI
    // thread while something starts to play.
    QByteArray propertyText(const QByteArray &name) const;

private:
    struct PendingProperty {
        QByteArray name;
        QByteArray value;
        QByteArray operation;
    };

    void makeCore();
    void applyPendingProperties();
    void setCoreProperty(const QByteArray &name, const QByteArray &value, const QByteArray &operation);
    static void onWakeup(void *self);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleLogMessage(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleVideoTrack(const mpv_event_property &property);
    void handleStartFile(const mpv_event &event);
    void handleEndFile(const mpv_event &event);
    void reportFailure();
    QString failureReason(int error) const;
    void updateStreamTitle();
    void publishStatus(const QString &before);

    AudioOutput m_audio;
    QString m_libraryFileName;
    std::unique_ptr<MpvCore> m_core;
    // Set before the core was made, in the order set; the last value of a name counts.
    QList<PendingProperty> m_pending;
    MpvVideoRenderer *m_renderer = nullptr;
    std::atomic<bool> m_drainQueued{false};

    QByteArray m_source;
    bool m_shown = true;
    bool m_fullScreen = false;

    PlaybackStatus m_status;
    // Events of playlist entries older than the last load belong to media already replaced.
    qint64 m_firstEntryOfLoad = 0;
    qint64 m_currentEntry = 0;  // 0 while nothing of the last load is open
    bool m_started = false;
    bool m_failurePending = false;
    int m_failureCode = 0;
    bool m_pausedForCache = false;
    int m_bufferPercent = 0;
    QString m_icyTitle;
    QString m_mediaTitle;
    QString m_fileName;
    struct LogLine {
        bool fromDemuxer;
        bool isError;
        QString text;
    };
    QList<LogLine> m_logOfLoad;
};
