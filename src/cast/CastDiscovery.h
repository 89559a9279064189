#pragma once

#include "CastDevice.h"
#include "MdnsMessage.h"
#include "SsdpMessage.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTimer>

class MdnsSearch;
class QNetworkAccessManager;
class SsdpSearch;

// How often the search goes out again. A Cast device that answers no question for
// castSilenceMs has left (its answers to a question of the player's own port last 10 s
// at most, so their time to live says nothing).
struct CastDiscoveryPace {
    int searchIntervalMs = 60 * 1000;
    int castQueryIntervalMs = 15 * 1000;
    int castSilenceMs = 3 * 15 * 1000;
};

// The devices on the network that can play a station: DLNA renderers (SSDP, then their
// descriptions) and Cast devices (mDNS), on every network card. Nothing is looked for before
// start(); stop() ends the search (the devices known stay listed, without expiring). A device
// is listed once its description has been read, and leaves when it says goodbye or has not
// announced itself within the time it gave; a device added by hand stays.
class CastDiscovery : public QObject
{
    Q_OBJECT

public:
    // How long a description may take and how long it may be.
    static constexpr int DescriptionDeadlineMs = 5000;
    static constexpr qint64 MaxDescriptionBytes = 256 * 1024;
    // A description that could not be had is not asked for again before this.
    static constexpr int RetryFailedMs = 60 * 1000;
    // Descriptions fetched at the same time: announcements of ever new locations, from a
    // device gone wrong or an unfriendly one, start no more.
    static constexpr int MaxFetchesAtOnce = 16;
    // How long a Cast device given by hand has to answer.
    static constexpr int ByHandDeadlineMs = 5000;

    using Pace = CastDiscoveryPace;

    explicit CastDiscovery(QObject *parent = nullptr, Pace pace = {});
    ~CastDiscovery() override;

    void start();
    void stop();
    bool isSearching() const { return m_searching; }

    // "Add a device by address...": a renderer's description link ("http://192.168.1.20:49152/
    // description.xml"), or a Cast device's address ("192.168.1.30", a port may follow). The
    // device joins the list once it answered; addFailed tells otherwise.
    void addByAddress(const QString &address);

    QList<CastDevice> devices() const;

signals:
    void deviceFound(const CastDevice &device);
    void deviceChanged(const CastDevice &device);  // its name or its address changed
    void deviceLost(const QByteArray &id);
    void addFailed(const QString &address, const QString &why);

private:
    struct Known {
        CastDevice device;
        QDeadlineTimer expires;  // forever for a device added by hand
    };

    void heardRenderer(const Ssdp::Message &message, const QHostAddress &sender, const QHostAddress &localAddress);
    void heardCastDevice(const Mdns::CastAnnouncement &announcement, const QHostAddress &sender,
                         const QHostAddress &localAddress);
    void fetchDescription(const QUrl &location, const QHostAddress &localAddress, QDeadlineTimer expires,
                          const QString &byHandText);
    void list(const CastDevice &device, QDeadlineTimer expires);
    void forget(QByteArray id);
    void dropExpired();
    void addCastDeviceByHand(const QHostAddress &address, quint16 port, const QString &text);
    void probeCastPort(const QHostAddress &address, quint16 port, const QString &text);

    const Pace m_pace;
    SsdpSearch *m_ssdp;
    MdnsSearch *m_mdns;
    QNetworkAccessManager *m_network;
    QTimer m_expiry;
    bool m_searching = false;
    QHash<QByteArray, Known> m_known;
    // Descriptions being fetched, and those that failed lately, by location.
    QSet<QUrl> m_fetching;
    QHash<QUrl, QDeadlineTimer> m_failed;
    // Cast devices given by hand whose answer to a direct question is awaited, by address.
    QHash<QHostAddress, quint16> m_awaitedByHand;
};
