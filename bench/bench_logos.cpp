// Scrolling a finder result list of 1,000 stations with logos, as a listener scrolls it: a
// page every 150 ms from the top to the end and back, the logos served from 127.0.0.1 (one in
// ten a bad one: an HTML page, a PNG claiming 40,000 x 40,000 pixels, a truncated PNG). Then
// the same list again with every logo in the disk cache and none in memory. Prints:
//   logos-longest-stall-ms N   the longest the GUI thread was kept from its events
//   logos-memory-added-mib N   peak resident memory added by the logos, from the window shown
//                              without any to the end of the run
//   logos-shown-to-painted-ms N  median, a page shown to its cached logos painted
#include "CurlSetup.h"
#include "EventLoopWait.h"
#include "FoundStationsModel.h"
#include "LogoIcons.h"
#include "LogoImages.h"
#include "LogoLoader.h"
#include "LoopbackHttpServer.h"
#include "ProcessMemory.h"
#include "SearchPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <unistd.h>
#include <cstdio>
#include <vector>

namespace {

constexpr int Results = 1000;
constexpr int PageEveryMs = 150;

// The logo a row's server gives: mostly real logos of the sizes the directories hold, and
// every tenth a bad one.
LoopbackHttpServer::Reply logoOf(int row)
{
    LoopbackHttpServer::Reply reply;
    const QColor colour = QColor::fromHsv((row * 37) % 360, 200, 200);
    switch (row % 10) {
    case 3: reply.body = LogoImages::htmlPage(); break;
    case 6: reply.body = LogoImages::pngClaiming(40000, 40000); break;
    case 9: reply.body = LogoImages::truncatedPng(); break;
    case 1: reply.body = LogoImages::encoded("JPEG", 1024, 768, colour); break;
    case 5: reply.body = LogoImages::encoded("ICO", 32, 32, colour); break;
    default: reply.body = LogoImages::png(64 + (row % 4) * 128, 64 + (row % 3) * 96, colour); break;
    }
    return reply;
}

// The longest gap between two turns of the event loop, from a timer due every millisecond (a
// timer due at every turn would keep a core busy and slow the workers it is to watch).
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
        m_timer.start();
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

struct Window {
    Window(const QString &cache, const QList<FoundStationsModel::Row> &rows)
        : loader(cache, "QuilloVela/bench")
        , icons(loader, 32)
    {
        panel.resize(480, 640);
        panel.showLogos(icons, LogoPlace::RadioResults);
        panel.show();
        panel.model().setRows(rows);
    }
    LogoLoader loader;
    LogoIcons icons;
    SearchPanel panel;
};

bool pageLogosShown(Window &window)
{
    QListView &view = window.panel.results();
    const QRect area = view.viewport()->rect();
    const int first = view.indexAt(area.topLeft()).row();
    const QModelIndex lastIndex = view.indexAt(QPoint(area.left(), area.bottom()));
    const int last = lastIndex.isValid() ? lastIndex.row() : Results - 1;
    for (int row = first; row >= 0 && row <= last; ++row) {
        const QByteArray &link = window.panel.model().row(row).station.logo;
        if (window.loader.image(link).isNull() && !window.loader.failed(link))
            return false;
    }
    return true;
}

void scrollThrough(Window &window)
{
    QScrollBar &bar = *window.panel.results().verticalScrollBar();
    const int page = std::max(1, bar.pageStep());
    for (int value = 0; value <= bar.maximum() + page; value += page) {
        bar.setValue(value);
        WaitFor([] { return false; }, PageEveryMs);
    }
    for (int value = bar.maximum(); value >= -page; value -= page) {
        bar.setValue(value);
        WaitFor([] { return false; }, PageEveryMs);
    }
}

// The logos' server runs in a process of its own, as a real one does, so that what it holds
// is not counted as the player's. It serves until the player's end of the pipe closes.
quint16 startServerProcess(int &keepAlive)
{
    int portPipe[2];
    int lifePipe[2];
    if (pipe(portPipe) != 0 || pipe(lifePipe) != 0)
        return 0;
    if (fork() == 0) {
        close(portPipe[0]);
        close(lifePipe[1]);
        LoopbackHttpServer server;
        for (int row = 0; row < Results; ++row)
            server.setReply("/logo/" + QByteArray::number(row), logoOf(row));
        const quint16 port = server.port();
        if (write(portPipe[1], &port, sizeof port) != sizeof port)
            _exit(1);
        char byte;
        while (read(lifePipe[0], &byte, 1) > 0) {
        }
        _exit(0);
    }
    close(portPipe[1]);
    close(lifePipe[0]);
    keepAlive = lifePipe[1];
    quint16 port = 0;
    if (read(portPipe[0], &port, sizeof port) != sizeof port)
        return 0;
    close(portPipe[0]);
    return port;
}

} // namespace

int main(int argc, char **argv)
{
    int serverLife = -1;
    const quint16 port = startServerProcess(serverLife);
    if (port == 0)
        return 1;
    QApplication app(argc, argv);
    CurlSetup::initialiseLibrary();
    QList<FoundStationsModel::Row> rows;
    for (int row = 0; row < Results; ++row) {
        const QByteArray link = "http://127.0.0.1:" + QByteArray::number(port) + "/logo/" + QByteArray::number(row);
        const QByteArray name = "Station " + QByteArray::number(row);
        rows.append({QString::fromLatin1(name), {name, "http://127.0.0.1:9/stream", {}, link}, {}});
    }
    QTemporaryDir cache;
    double before = 0;
    double longestStall = 0;
    {
        // What the window costs without logos is not counted: it is shown and laid out first.
        Window window(cache.path(), rows);
        QCoreApplication::processEvents();
        before = ProcessStatusMiB("VmRSS:");
        WaitFor([&window] { return pageLogosShown(window); }, 20000);
        StallWatch stalls;
        scrollThrough(window);
        WaitFor([&window] { return pageLogosShown(window); }, 20000);
        longestStall = stalls.longestMs();
    }

    // Every logo of the scroll is in the disk cache now; a new loader holds none in memory.
    std::vector<double> shownToPainted;
    {
        Window window(cache.path(), rows);
        QScrollBar &bar = *window.panel.results().verticalScrollBar();
        WaitFor([&window] { return pageLogosShown(window); }, 20000);
        for (int value = bar.pageStep(); value < bar.maximum(); value += 3 * bar.pageStep()) {
            QElapsedTimer shown;
            shown.start();
            bar.setValue(value);
            if (!WaitFor([&window] { return pageLogosShown(window); }, 20000))
                continue;
            window.panel.results().viewport()->repaint();
            shownToPainted.push_back(double(shown.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(shownToPainted.begin(), shownToPainted.end());
    const double median = shownToPainted.empty() ? -1 : shownToPainted[shownToPainted.size() / 2];
    std::printf("logos-longest-stall-ms %.1f\n", longestStall);
    std::printf("logos-memory-added-mib %.1f\n", ProcessStatusMiB("VmHWM:") - before);
    std::printf("logos-shown-to-painted-ms %.1f\n", median);
    close(serverLife);
    return 0;
}
