/*
 * Turns a DirectoryFetch into settings for an HttpTransfer that keeps the body in memory. It runs
 * the transfer on the calling thread and copies the result, the status, the body and the two
 * validators into a FetchOutcome.
 */
#include "DirectoryFetch.h"

#include "HttpTransfer.h"

FetchOutcome Fetch(const DirectoryFetch &request, const std::atomic<bool> &cancelled)
{
    TransferSettings settings;
    settings.url = request.url;
    settings.agent = QString::fromUtf8(request.userAgent);
    settings.acceptTypes = QStringLiteral("application/json");
    settings.useCache = true;
    settings.maxSize = request.maxBytes;
    settings.stallTimeout = request.stallSeconds;
    settings.stallRate = DirectoryFetch::MinimumBytesPerSecond;
    settings.deadline = request.deadlineSeconds;
    settings.exactAddress = true;
    settings.extraHeaders = request.extraHeaders;
    HttpTransfer transfer(settings, TransferTarget::Memory, cancelled, {});
    FetchOutcome outcome;
    outcome.ok = transfer.run();
    outcome.status = transfer.status();
    outcome.body = transfer.takeBody();
    outcome.entityTag = transfer.entityTag();
    outcome.lastModified = transfer.lastModified();
    // When the request was cancelled, "cancelled" replaces whatever failure the transfer reports;
    // ok still comes from the transfer.
    outcome.failure = cancelled ? QStringLiteral("cancelled") : transfer.failure();
    return outcome;
}
