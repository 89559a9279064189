#pragma once

#include "EngineError.h"
#include "MediaEngine.h"

#include <QStringList>

// Stands behind the engine seam in tests: it records every operation as one line of text and
// reports whatever status the test gives it. Engines that share a log write their calls to it
// as well, each line led by the engine's name, so that a test sees the order across engines;
// an operation whose line starts with failOn throws as a refusing engine does.
class RecordingEngine : public MediaEngine
{
    Q_OBJECT

public:
    QStringList calls;
    QStringList *sharedLog = nullptr;
    QString name;
    QString failOn;

    void setSource(const QByteArray &link) override { record("setSource " + QString::fromUtf8(link)); }
    // A play goes on until it is stopped or fails; the title is what the test reports.
    void play() override
    {
        record("play");
        m_playing = true;
    }
    void stop() override
    {
        record("stop");
        endPlay();
    }
    void close() override
    {
        record("close");
        endPlay();
    }

    void setShown(bool shown) override
    {
        record(shown ? "show" : "hide");
        if (shown != m_shown) {
            m_shown = shown;
            emit shownChanged(shown);
        }
    }
    bool isShown() const override { return m_shown; }

    void keepReady(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent) override
    {
        record("keepReady " + QString::fromUtf8(link) + " | " + QString::fromUtf8(referrer) + " | "
               + QString::fromUtf8(userAgent));
    }
    void dropReady() override { record("dropReady"); }

    void setVolume(int percent) override { record("setVolume " + QString::number(percent)); }
    void setRequestHeaders(const QByteArray &referrer, const QByteArray &userAgent) override
    {
        record("setRequestHeaders " + QString::fromUtf8(referrer) + " | " + QString::fromUtf8(userAgent));
    }
    void setMute(bool muted) override { record(muted ? "setMute on" : "setMute off"); }
    void setFit(bool fit) override { record(fit ? "setFit on" : "setFit off"); }
    void setFullScreen(bool fullScreen) override
    {
        record(fullScreen ? "setFullScreen on" : "setFullScreen off");
        if (fullScreen != m_fullScreen) {
            m_fullScreen = fullScreen;
            emit fullScreenChanged(fullScreen);
        }
    }
    bool isFullScreen() const override { return m_fullScreen; }

    void setTimeshift(int minutes, const QString &cacheFolder) override
    {
        record("setTimeshift " + QString::number(minutes) + " | " + cacheFolder);
    }
    TimeshiftState timeshift() const override { return m_timeshift; }
    void pause() override { record("pause"); }
    void resume() override { record("resume"); }
    void seekBy(qint64 ms) override { record("seekBy " + QString::number(ms)); }
    void seekTo(qint64 positionMs) override { record("seekTo " + QString::number(positionMs)); }
    void backToLive() override { record("backToLive"); }

    void setOption(const QByteArray &name, const QByteArray &value) override
    {
        record("setOption " + QString::fromUtf8(name + '=' + value));
    }
    QString statusText() const override { return m_status; }
    bool isPlaying() const override { return m_playing; }
    QString streamTitle() const override { return m_playing ? m_title : QString(); }
    QString streamStationName() const override { return m_playing ? m_stationName : QString(); }

    void reportStatus(const QString &text)
    {
        m_status = text;
        emit statusChanged();
    }
    void reportStreamTitle(const QString &title)
    {
        m_title = title;
        emit statusChanged();
    }
    void reportStreamStationName(const QString &name) { m_stationName = name; }
    void reportTimeshift(const TimeshiftState &state)
    {
        m_timeshift = state;
        emit timeshiftChanged();
    }
    void failPlayback(const QString &reason)
    {
        m_playing = false;
        reportStatus(reason);
        emit playbackFailed();
    }

private:
    void endPlay()
    {
        m_playing = false;
        m_title.clear();
    }
    void record(const QString &call)
    {
        calls.append(call);
        if (sharedLog)
            sharedLog->append(name + ' ' + call);
        if (!failOn.isEmpty() && call.startsWith(failOn))
            throw EngineError("the engine refused: " + call.toStdString());
    }

    bool m_shown = true;
    bool m_fullScreen = false;
    bool m_playing = false;
    QString m_title;
    QString m_stationName;
    QString m_status = QStringLiteral("Stopped");
    TimeshiftState m_timeshift;
};
