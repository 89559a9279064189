#pragma once

#include "StreamRequests.h"

#include <QByteArray>

// A station as the player plays it and the favourites keep it: what it is called, where it
// is, and what its requests must carry. Whatever else is learned of a station joins it here.
struct Station {
    QByteArray name;
    QByteArray link;  // as played, not as a list file stores it
    StreamRequest request;
    QByteArray logo{};  // the station's logo link; empty when it has none

    bool operator==(const Station &) const = default;
};
