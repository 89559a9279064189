#pragma once

#include "LoopbackHttpServer.h"

// LoopbackHttpServer finds a reply by its path only when the request carries a query: for a
// target without one its path comes out empty and the answer is a 404. Links to the replies
// set up here therefore always carry a query.
inline QByteArray servedUrl(const LoopbackHttpServer &server, const QByteArray &path)
{
    return server.url(path + "?from=test");
}
