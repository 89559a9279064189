#pragma once

#include <QByteArray>

// What some streams need sent with their requests besides the link: a Referer and a
// User-Agent.
struct StreamRequest {
    QByteArray referrer;
    QByteArray userAgent;

    bool isEmpty() const { return referrer.isEmpty() && userAgent.isEmpty(); }
    bool operator==(const StreamRequest &) const = default;
};
