#pragma once

#include "MediaEngine.h"
#include "PlaybackStatus.h"

#include <QStringList>

#include <atomic>
#include <memory>

struct mpv_handle;
struct mpv_event;
class MpvVideoRenderer;

// A media engine on one libmpv core. The core is made idle at construction: decoders and the
// video output exist only while something plays. Its events are drained on the GUI thread.
class MpvEngine : public MediaEngine
{
    Q_OBJECT

public:
    enum class AudioOutput { System, Null };

    explicit MpvEngine(AudioOutput audio = AudioOutput::System, QObject *parent = nullptr);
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
    VideoRenderer *videoRenderer() override;

    // A property of the core as libmpv reports it in text ("50.000000", "yes"); empty when the
    // core has no such property.
    QByteArray propertyText(const QByteArray &name) const;

private:
    struct MpvDestroyer {
        void operator()(mpv_handle *mpv) const;
    };

    static void onWakeup(void *self);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleLogMessage(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleStartFile(const mpv_event &event);
    void handleEndFile(const mpv_event &event);
    QString failureReason(int error) const;
    void updateStreamTitle();
    void publishStatus(const QString &before);

    std::unique_ptr<mpv_handle, MpvDestroyer> m_mpv;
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
