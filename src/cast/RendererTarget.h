#pragma once

#include "CastTarget.h"
#include "RendererEvent.h"
#include "SoapMessage.h"

#include <QTimer>

#include <functional>

class QNetworkAccessManager;
struct DeviceReply;
class RendererEvents;

// A DLNA/UPnP media renderer: the station goes to its AVTransport (SetAVTransportURI with
// DIDL-Lite metadata, then Play), its volume to its RenderingControl. Its state is followed
// by its events where it offers them, with a slow check that it still answers, and otherwise
// by asking for it every second.
class RendererTarget : public CastTarget
{
    Q_OBJECT

public:
    static constexpr int PollMs = 1000;
    static constexpr int PollWithEventsMs = 5000;
    // Polls that get no answer in a row before the device counts as gone.
    static constexpr int MaxMissedPolls = 3;
    // A renderer that says STOPPED this many times after Play has not taken the stream.
    static constexpr int MaxStoppedBeforeStart = 3;
    static constexpr int ActionDeadlineMs = 5000;

    RendererTarget(const CastDevice &device, QObject *parent = nullptr);
    ~RendererTarget() override;

    void setVolume(int percent) override;
    void setMuted(bool muted) override;

protected:
    CastAbilities abilities() const override;
    void load(const CastMedia &media, const QByteArray &link, const QByteArray &contentType) override;
    void halt() override;

private:
    struct Outcome {
        enum class Kind { Done, Refused, Unreachable };
        Kind kind;
        Soap::Answer answer;
        QString why;  // Refused, Unreachable: in plain words
    };
    using Done = std::function<void(const Outcome &)>;
    struct Action {
        UpnpService service;
        QByteArray name;
        Soap::Arguments arguments;
        Done done;
    };

    void call(const UpnpService &service, const QByteArray &action, const Soap::Arguments &arguments, Done done);
    void sendNextAction();
    void send(const Action &action);
    static Outcome outcomeOf(const DeviceReply &reply, const Action &action);
    void follow();
    void poll();
    void takeChange(const RendererChange &change);
    void takeTransport(const QString &state, const QString &status);
    void readVolume();
    void changeSetting(const QByteArray &action, const Soap::Arguments &arguments, std::function<void()> done);

    QNetworkAccessManager *m_network;
    RendererEvents *m_events;
    QTimer m_poll;
    // Renderers handle one action at a time: some (gmediarender) abort on two at once.
    QList<Action> m_actions;
    bool m_acting = false;
    bool m_pollWaiting = false;
    QList<QByteArray> m_acceptedTypes;
    quint64 m_play = 0;  // a new load or halt drops the answers that belong to the play before
    bool m_loaded = false;
    bool m_sawPlaying = false;
    int m_stoppedBeforeStart = 0;
    int m_missedPolls = 0;
};
