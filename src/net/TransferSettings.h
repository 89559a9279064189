#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Where a transfer puts the response body.
enum class TransferTarget { File, Memory };

// Everything a transfer needs from its component, copied when the transfer starts so that
// later changes to the component never reach a running transfer.
struct TransferSettings {
    // A connection on which nothing arrives for this many seconds is given up; without such a
    // limit a silent server would hold a transfer, and whoever waits for it, for ever.
    static constexpr int DefaultStallTimeout = 30;

    QString acceptTypes = QStringLiteral("*/*");
    QString agent = QStringLiteral("Netmoss HTTPGet");
    bool binaryData = false;
    QString url;
    bool useCache = false;
    QString fileName;
    QString userName;
    QString password;
    QByteArray postQuery;
    QString referer;
    int stallTimeout = DefaultStallTimeout;  // seconds; 0 waits without limit
    // A connection that brings fewer bytes a second than this for stallTimeout seconds counts
    // as stalled too (1: only a silent one does).
    int stallRate = 1;
    // Seconds from the request to the body's last byte; 0 waits without limit.
    int deadline = 0;
    // The most bytes a response body may have; a longer one fails. 0 accepts any length.
    qint64 maxSize = 0;
    // Bytes per second that a transfer must average from its start, once stallTimeout
    // seconds have passed: a server that trickles a few bytes now and then is given up.
    // 0, or a stallTimeout of 0, accepts any rate.
    int minimumAverageRate = 0;
    // A PEM file with the certificate authorities that https servers are checked against
    // instead of the system's; empty for the system's own. Certificates are always checked.
    QString certificateAuthorities;
    // The address is a whole http or https URL, percent-encoded already, whose host may name a
    // port: the station directories' links. Otherwise the catalogue's rule holds: a plain host
    // (a port stays part of an unreachable host) and a path that is encoded here.
    bool exactAddress = false;
    // Whole header lines sent besides the usual ones ("If-None-Match: \"abc\""); a line that
    // holds a line break makes no request.
    QList<QByteArray> extraHeaders;
};
