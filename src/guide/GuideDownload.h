#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// The validators a server sent with a guide, for the next conditional request.
struct GuideValidators {
    QByteArray entityTag;
    QByteArray lastModified;
};

struct GuideDownloadResult {
    enum class Outcome { Fetched, NotModified, Failed } outcome = Outcome::Failed;
    GuideValidators validators;
    QString failure;  // why it failed, in a few words
};

// Fetches a guide over http or https into a file, through the player's libcurl set-up, on the
// calling thread (never the GUI thread): a conditional request with the validators of the
// copy at hand, the body written to the file a piece at a time and put in place only once
// whole. A cancelled, failed, too large (maxBytes) or 304 transfer leaves the file as it was.
GuideDownloadResult DownloadGuide(const QByteArray &url, const QString &path, const GuideValidators &known,
                                  qint64 maxBytes, const std::atomic<bool> &cancelled);

// A guide file as fetched is at most this large (the largest guides published are about
// 1 GB unpacked).
inline constexpr qint64 MaxGuideDownloadBytes = qint64(2) * 1024 * 1024 * 1024;
