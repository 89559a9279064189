#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Asks a station's server what it sends before a device is given the link as it is: a device
// is only handed a link whose content type is known (CastRouteFor), and the player's own
// connection keeps what it learned to itself. Only the head of the answer is read; the
// connection closes once it came. A server that answers "ICY 200 OK", redirects, fails or
// keeps silent tells no type, and the station then reaches the device through the relay.
class StreamTypeProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeadlineMs = 3000;

    explicit StreamTypeProbe(QObject *parent = nullptr);
    ~StreamTypeProbe() override;

    // Ends a question under way first, without telling its answer.
    void ask(const QByteArray &link);
    void cancel();
    bool isAsking() const { return m_reply != nullptr; }

signals:
    // The type as the server sent it ("audio/mpeg"); empty when it told none.
    void answered(const QByteArray &contentType);

private:
    void finish(const QByteArray &contentType);

    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QTimer m_deadline;
};
