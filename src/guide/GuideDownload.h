#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

class GuideCacheBudget;

// The validators a server sent with a guide, for the next conditional request.
struct GuideValidators {
    QByteArray entityTag;
    QByteArray lastModified;
};

// What one guide's download may cost: at most maxBytes as fetched, whole within the deadline,
// and after the grace an average of minimumRate, so that a server that trickles gives way and
// holds neither the other guides nor a quit.
struct GuideDownloadLimits {
    qint64 maxBytes = qint64(128) * 1024 * 1024;
    std::chrono::milliseconds deadline = std::chrono::minutes(10);
    std::chrono::milliseconds grace = std::chrono::seconds(30);
    qint64 minimumRate = 4096;  // bytes a second
};

struct GuideDownloadResult {
    enum class Outcome { Fetched, NotModified, Failed } outcome = Outcome::Failed;
    GuideValidators validators;
    qint64 bytes = 0;  // of a fetched guide
    // The server answered: a failure then is its answer's (no guide, too large or too slow),
    // not the network's.
    bool answered = false;
    QString failure;  // why it failed, in a few words
};

// Fetches a guide over http or https into stagingPath, through the player's libcurl set-up,
// on the calling thread (never the GUI thread): a conditional request with the validators of
// the copy at hand, the body written a piece at a time into room taken from the budget for
// the copy at copyPath. An answer whose first bytes are no guide (LookOfGuide) is given up
// there. A fetched guide is whole at stagingPath and its bytes are still taken from the
// budget; a cancelled, failed, refused or 304 transfer leaves nothing there and gives its
// room back.
GuideDownloadResult DownloadGuide(const QByteArray &url, const QString &stagingPath, const QString &copyPath,
                                  const GuideValidators &known, const GuideDownloadLimits &limits,
                                  GuideCacheBudget &budget, const std::atomic<bool> &cancelled);
