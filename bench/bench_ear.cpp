// Ear to ear: how long from a listener's action until the new station is heard, measured
// where a listener hears it, at the sound server's output. Every station sends a tone of its
// own frequency; the monitor of the sound server's default output is recorded with parec and
// the first audible moments of the new station's tone are found in it (see ToneListener).
//
//   bench_ear player QUILLO URL-A HZ-A URL-B HZ-B [REQUEST-LOG]
//     Starts the player executable QUILLO in a data directory of its own whose radio list
//     holds station A three times and station B after it, and drives its real windows with
//     xdotool's library: a double click on A with nothing playing (the first play, libmpv
//     loaded on the way), double clicks on B and on A while the other plays (switches), B
//     selected and the player window's Play button clicked, and A selected, the windows
//     hidden to the tray and PLAY chosen in the tray menu's Radio submenu.
//   bench_ear player-ready QUILLO URL-A HZ-A URL-B HZ-B [REQUEST-LOG]
//     The same with "Keep the next station ready" on: each switch goes to the station that
//     the player kept ready.
//   bench_ear mpv OPTIONS URL-A HZ-A URL-B HZ-B [REQUEST-LOG]
//     The same first play and switches for the mpv command line, started idle with the
//     options (one argument, separated by blanks) and told "loadfile URL replace" over its
//     IPC socket.
//   bench_ear listen QUILLO URL HZ SECONDS
//     The player plays the station SECONDS long; prints the dropouts heard meanwhile.
//   bench_ear listen-mpv OPTIONS URL HZ SECONDS
//     The same for the mpv command line with the options, the peer under the same load.
//
// Standard output gets one line per figure: "first-play-ms", "switch-ms", "play-button-ms",
// "tray-play-ms", the milliseconds from the action (the second press of a double click, the
// release of a click on a button, the press of Return in the menu, the loadfile command sent)
// until the new tone was heard; with the REQUEST-LOG of the test stream server or of
// bench_relay, "...-request-ms" until the new station's request reached the server; with
// bench_relay's, "...-after-first-byte-ms" from the server's first byte of sound reaching the
// listener until the tone was heard; for a switch "...-quiet-ms", how long neither station was
// heard (negative: both were, for that long).
#include "CatalogueFiles.h"
#include "LineList.h"
#include "LinkCodec.h"
#include "ListFile.h"

#include "DesktopDriver.h"
#include "MpvPeer.h"
#include "ProcessClock.h"
#include "RequestLog.h"
#include "ToneListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int HearingTimeoutMilliseconds = 10'000;
constexpr int RequestTimeoutMilliseconds = 5'000;
constexpr int WindowTimeoutMilliseconds = 10'000;
// Where the stations lie in the playlist window: rows of 16 pixels below the page tabs,
// A in the first three rows, B in the rows after them.
constexpr int StationACopies = 3;
constexpr int StationBCopies = 30;
constexpr int ListX = 60;
constexpr int StationAY = 40;
constexpr int StationBY = 150;

struct Station {
    QByteArray url;
    int hertz = 0;
    QByteArray path() const { return QUrl::fromEncoded(url).path(QUrl::FullyEncoded).toUtf8(); }
};

void printFigure(const QByteArray &name, double milliseconds)
{
    std::printf("%s %.1f\n", name.constData(), milliseconds);
    std::fflush(stdout);
}

void pause(int milliseconds)
{
    QThread::msleep(ulong(milliseconds));
}

// The ear and the server's request log, shared by every action timed.
class Measurement
{
public:
    explicit Measurement(const QString &requestLogPath)
        : m_requests(requestLogPath)
    {
    }

    bool start()
    {
        if (m_ear.start())
            return true;
        std::fprintf(stderr, "bench_ear: parec records nothing: is a sound server running?\n");
        return false;
    }

    const ToneListener &ear() const { return m_ear; }

    // Times the change to station `to` made by an action at `moment`, away from `from` unless
    // nothing played. Returns when the new station has played for a second.
    bool timeChange(const QByteArray &name, double moment, const Station *from, const Station &to)
    {
        const double onset = m_ear.onsetAfter(to.hertz, moment, HearingTimeoutMilliseconds);
        if (onset < 0) {
            std::fprintf(stderr, "bench_ear: %s: %s was not heard within %d s\n", name.constData(),
                         to.url.constData(), HearingTimeoutMilliseconds / 1000);
            return false;
        }
        printFigure(name + "-ms", onset - moment);
        const double request = m_requests.firstAfter("request", to.path(), moment, RequestTimeoutMilliseconds);
        if (request >= 0)
            printFigure(name + "-request-ms", request - moment);
        const double sound = m_requests.firstAfter("sound", to.path(), moment, RequestTimeoutMilliseconds);
        if (sound >= 0 && sound < onset)
            printFigure(name + "-after-first-byte-ms", onset - sound);
        if (from) {
            const double amplitude = m_ear.steadyAmplitude(from->hertz, moment - 300, moment);
            if (amplitude < m_ear.steadyAmplitude(to.hertz, onset + 100, onset + 300) / 4) {
                std::fprintf(stderr, "bench_ear: %s: %s was not playing before (amplitude %.4f)\n", name.constData(),
                             from->url.constData(), amplitude);
                return false;
            }
            const double lastOld = m_ear.lastHeardBetween(from->hertz, moment - 20, onset + 500, amplitude);
            printFigure(name + "-quiet-ms", onset - lastOld);
        }
        m_ear.waitUntilRecorded(onset + 1000);
        return true;
    }

private:
    ToneListener m_ear;
    RequestLog m_requests;
};

// The player in a data directory of its own: a copy of the executable, a radio list of the
// two stations, and settings that open the radio page with the playlist window shown beside
// the player window, where neither covers the other.
class PlayerUnderTest
{
public:
    PlayerUnderTest(const QString &executable, const Station &a, const Station &b, bool keepNextReady = false)
    {
        const QString copy = m_directory.filePath(QStringLiteral("quillo"));
        if (!QFile::copy(executable, copy))
            return;
        QFile::setPermissions(copy, QFile::permissions(executable));
        LineList names[CategoryCount];
        LineList links[CategoryCount];
        for (int i = 0; i < StationACopies + StationBCopies; ++i) {
            const bool isA = i < StationACopies;
            names[RadioCategory].append(isA ? "Station A" : "Station B");
            links[RadioCategory].append(EncodeLinkForStorage(isA ? a.url : b.url));
        }
        for (int category = 0; category < CategoryCount; ++category) {
            const CategoryFiles &files = CatalogueFileNames[size_t(category)];
            WriteListFile(m_directory.filePath(QLatin1String(files.names)), names[category]);
            WriteListFile(m_directory.filePath(QLatin1String(files.links)), links[category]);
        }
        QFile settings(m_directory.filePath(QStringLiteral("quillo.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[OPCJE]\r\nMainTop=40\r\nMainLeft=40\r\nMainWidth=480\r\nMainHeight=480\r\n"
                           "ListTop=40\r\nListLeft=540\r\nListWidth=269\r\nListHeight=480\r\nPage=1\r\nlist=1\r\n");
        if (keepNextReady)
            settings.write("Prefetch=1\r\n");
        settings.close();
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(copy, {});
        m_process.waitForStarted();
    }

    ~PlayerUnderTest()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10'000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    // Finds both windows once they show; false when they did not.
    bool findWindows(const DesktopDriver &desktop)
    {
        const pid_t pid = pid_t(m_process.processId());
        if (pid <= 0)
            return false;
        playerWindow = desktop.waitForWindow(pid, "tv :: radio :: cams", WindowTimeoutMilliseconds);
        playlistWindow = desktop.waitForWindow(pid, "Playlist", WindowTimeoutMilliseconds);
        return playerWindow != 0 && playlistWindow != 0;
    }

    pid_t pid() const { return pid_t(m_process.processId()); }

    DesktopDriver::WindowId playerWindow = 0;
    DesktopDriver::WindowId playlistWindow = 0;

private:
    QTemporaryDir m_directory;
    QProcess m_process;
};

bool startPlayer(PlayerUnderTest &player, const DesktopDriver &desktop)
{
    if (!desktop.isOpen() || !player.findWindows(desktop)) {
        std::fprintf(stderr, "bench_ear: the player's windows did not show\n");
        return false;
    }
    // The first activation loads the catalogue and the settings.
    pause(1500);
    return true;
}

// The tray icon's menu: past the two disabled lines and the separator to "Favorites", then
// "Radio", into it past "NEXT" to "PLAY".
double choosePlayInTrayRadioMenu(const DesktopDriver &desktop, pid_t pid)
{
    // The windows go to the tray first.
    std::vector<DesktopDriver::WindowId> icons;
    for (int tries = 0; tries < 10 && icons.empty(); ++tries) {
        pause(500);
        icons = desktop.smallWindows(pid, 64);
    }
    if (icons.empty())
        return -1;
    const int side = desktop.windowHeight(icons.front());
    desktop.click(icons.front(), side / 2, side / 2, 3);
    pause(500);
    for (const char *key : {"Down", "Down", "Right", "Down"})
        desktop.key(key);
    return desktop.keyTimedAtPress("Return");
}

int runPlayer(const QString &executable, const Station &a, const Station &b, const QString &requestLog,
              bool keepNextReady)
{
    Measurement measurement(requestLog);
    if (!measurement.start())
        return 1;
    DesktopDriver desktop;
    PlayerUnderTest player(executable, a, b, keepNextReady);
    if (!startPlayer(player, desktop))
        return 1;
    const auto list = player.playlistWindow;
    if (!measurement.timeChange("first-play", desktop.doubleClick(list, ListX, StationAY), nullptr, a)
        || !measurement.timeChange("switch", desktop.doubleClick(list, ListX, StationBY), &a, b)
        || !measurement.timeChange("switch", desktop.doubleClick(list, ListX, StationAY), &b, a)) {
        return 1;
    }
    desktop.click(list, ListX, StationBY);
    pause(600);
    const int height = desktop.windowHeight(player.playerWindow);
    // The Play button's middle, in the bottom panel of 89 pixels.
    const double played = desktop.clickTimedAtRelease(player.playerWindow, 75, height - 36);
    if (!measurement.timeChange("play-button", played, &a, b))
        return 1;
    desktop.click(list, ListX, StationAY);
    pause(300);
    desktop.minimise(player.playerWindow);
    const double chosen = choosePlayInTrayRadioMenu(desktop, player.pid());
    if (chosen < 0) {
        std::fprintf(stderr, "bench_ear: no tray icon showed\n");
        return 1;
    }
    return measurement.timeChange("tray-play", chosen, &b, a) ? 0 : 1;
}

int runMpv(const QString &options, const Station &a, const Station &b, const QString &requestLog)
{
    Measurement measurement(requestLog);
    if (!measurement.start())
        return 1;
    MpvPeer mpv(options.split(u' ', Qt::SkipEmptyParts));
    if (!mpv.waitUntilReady(WindowTimeoutMilliseconds)) {
        std::fprintf(stderr, "bench_ear: mpv did not open its IPC socket\n");
        return 1;
    }
    pause(500);
    return measurement.timeChange("first-play", mpv.load(a.url), nullptr, a)
                   && measurement.timeChange("switch", mpv.load(b.url), &a, b)
                   && measurement.timeChange("switch", mpv.load(a.url), &b, a)
               ? 0
               : 1;
}

// Gaps of at least 10 ms in the tone are dropouts: the decoded tone itself has none.
int countDropouts(const Measurement &measurement, const Station &station, double action, int seconds)
{
    const ToneListener &ear = measurement.ear();
    const double onset = ear.onsetAfter(station.hertz, action, HearingTimeoutMilliseconds);
    if (onset < 0) {
        std::fprintf(stderr, "bench_ear: %s was not heard\n", station.url.constData());
        return 1;
    }
    const double from = onset + 500;
    const double to = from + seconds * 1000.0;
    const double amplitude = ear.steadyAmplitude(station.hertz, from, from + 1000);
    const ToneListener::Gaps gaps = ear.gapsBetween(station.hertz, from, to, amplitude, 10);
    std::printf("dropouts %d\nlongest-dropout-ms %.1f\n", gaps.count, gaps.longestMilliseconds);
    return 0;
}

int runListen(const QString &executable, const Station &station, int seconds)
{
    Measurement measurement({});
    if (!measurement.start())
        return 1;
    DesktopDriver desktop;
    PlayerUnderTest player(executable, station, station);
    if (!startPlayer(player, desktop))
        return 1;
    return countDropouts(measurement, station, desktop.doubleClick(player.playlistWindow, ListX, StationAY), seconds);
}

int runListenMpv(const QString &options, const Station &station, int seconds)
{
    Measurement measurement({});
    if (!measurement.start())
        return 1;
    MpvPeer mpv(options.split(u' ', Qt::SkipEmptyParts));
    if (!mpv.waitUntilReady(WindowTimeoutMilliseconds)) {
        std::fprintf(stderr, "bench_ear: mpv did not open its IPC socket\n");
        return 1;
    }
    return countDropouts(measurement, station, mpv.load(station.url), seconds);
}

int usage()
{
    std::fprintf(stderr, "Usage: bench_ear player|player-ready QUILLO URL-A HZ-A URL-B HZ-B [REQUEST-LOG]\n"
                         "       bench_ear mpv OPTIONS URL-A HZ-A URL-B HZ-B [REQUEST-LOG]\n"
                         "       bench_ear listen QUILLO URL HZ SECONDS\n"
                         "       bench_ear listen-mpv OPTIONS URL HZ SECONDS\n"
                         "Times from a listener's action until the new station's tone is heard.\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("listen") && arguments.size() == 6)
        return runListen(arguments[2], {arguments[3].toUtf8(), arguments[4].toInt()}, arguments[5].toInt());
    if (mode == QLatin1String("listen-mpv") && arguments.size() == 6)
        return runListenMpv(arguments[2], {arguments[3].toUtf8(), arguments[4].toInt()}, arguments[5].toInt());
    const bool player = mode == QLatin1String("player") || mode == QLatin1String("player-ready");
    if ((!player && mode != QLatin1String("mpv"))
        || (arguments.size() != 7 && arguments.size() != 8)) {
        return usage();
    }
    const Station a{arguments[3].toUtf8(), arguments[4].toInt()};
    const Station b{arguments[5].toUtf8(), arguments[6].toInt()};
    const QString requestLog = arguments.value(7);
    return player ? runPlayer(arguments[2], a, b, requestLog, mode == QLatin1String("player-ready"))
                  : runMpv(arguments[2], a, b, requestLog);
}
