#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class THTTPGet;

// Fetches the text of one playlist at a time through the player's HTTP transport, so that it
// goes out as every other request does: through the proxy of the environment, checked against
// the trusted authorities, never sent on from https to plain http. Whoever starts a fetch
// bounds it, as nothing from outside may take the player: the most bytes a playlist may have,
// and the time its whole answer may take. A new start, or a cancel, ends the fetch under way,
// which then reports nothing.
class PlaylistFetch : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        TimedOut,   // no whole answer before the deadline
        Untrusted,  // an https server whose certificate was refused
        Error,      // an error status, no server, a refused redirect, an answer cut short or empty
    };
    Q_ENUM(Failure)

    explicit PlaylistFetch(QObject *parent = nullptr);
    ~PlaylistFetch() override;

    void start(const QByteArray &link, qint64 maxBytes, std::chrono::seconds deadline);
    void cancel();

signals:
    void fetched(const QByteArray &text);
    // The answer went on beyond maxBytes: longer than a playlist, it may be the stream itself.
    void tooLarge();
    // The reason in a few words, to follow a colon: "HTTP 404", the certificate's problem as
    // the TLS library names it, "the server did not answer within 10 s".
    void failed(PlaylistFetch::Failure failure, const QString &reason);

private:
    void reportFailure();
    void finish();

    THTTPGet *m_get = nullptr;
    QTimer m_deadline;
    bool m_timedOut = false;
};
