#pragma once

#include <QByteArray>

#include <atomic>

// One logo's bytes, fetched through the player's libcurl set-up and bounded as a logo must
// be: MaxLogoBytes, TimeLimitSeconds in all (an endless or trickling answer ends there), and
// given up as soon as `cancelled` turns true. Blocks: for a worker thread.
struct LogoDownload {
    static constexpr long TimeLimitSeconds = 10;

    QByteArray bytes;
    bool ok = false;  // a 2xx answer read whole within the bounds
};

LogoDownload DownloadLogo(const QByteArray &link, const QByteArray &referrer, const std::atomic<bool> &cancelled,
                          const QByteArray &userAgent);
