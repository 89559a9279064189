// Start-up of the player window on a given data directory: how long from the start of the
// process until the first activation has loaded the catalogue, and until the window was
// first painted. The window is built as main() builds it, with its two libmpv engines.
#include "Dialogs.h"
#include "MpvEngine.h"
#include "PlayerApplication.h"
#include "PlayerSetup.h"
#include "ProcessClock.h"
#include "TForm1.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

#include <clocale>
#include <cstdio>

namespace {

// Taken before QApplication exists, as early as main() can.
double mainEntered = 0;
double processStartOffset = -1;

// A message box would wait for a click that never comes; the harness prints the text instead.
class PrintingDialogs : public Dialogs
{
public:
    bool askYesNo(const QString &caption, const QString &text) override
    {
        std::fprintf(stderr, "bench_startup: question answered No: %s: %s\n", qPrintable(caption), qPrintable(text));
        return false;
    }
    void inform(const QString &text) override { std::fprintf(stderr, "bench_startup: %s\n", qPrintable(text)); }
    void error(const QString &text) override { std::fprintf(stderr, "bench_startup: error: %s\n", qPrintable(text)); }
};

// Notes the first paint of the window it watches.
class FirstPaintWatch : public QObject
{
public:
    double paintedAt = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && paintedAt == 0)
            paintedAt = MonotonicMilliseconds();
        return QObject::eventFilter(watched, event);
    }
};

double sinceProcessStart(double moment)
{
    return moment - mainEntered + processStartOffset;
}

} // namespace

int main(int argc, char *argv[])
{
    mainEntered = MonotonicMilliseconds();
    processStartOffset = MillisecondsSinceProcessStart();
    if (argc != 2) {
        std::fprintf(stderr, "Usage: bench_startup DATA-DIRECTORY\n"
                             "Prints the milliseconds from process start to the end of the first activation\n"
                             "and to the first paint of the player window.\n");
        return 2;
    }

    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);

    PrintingDialogs dialogs;
    PlayerSetup setup;
    setup.dataDirectory = QString::fromLocal8Bit(argv[1]);
    setup.dialogs = &dialogs;
    setup.createEngine = [](QObject *parent) {
        return std::make_unique<MpvEngine>(MpvEngine::AudioOutput::System, parent);
    };
    setup.openInBrowser = [](const QUrl &page) {
        std::fprintf(stderr, "bench_startup: not opening %s\n", qPrintable(page.toString()));
    };
    PlayerApplication program(setup);
    TForm1 &player = program.playerWindow();

    FirstPaintWatch paintWatch;
    player.installEventFilter(&paintWatch);
    player.show();

    double activatedAt = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (activatedAt == 0 && program.isStarted())
            activatedAt = MonotonicMilliseconds();
        if (activatedAt != 0 && paintWatch.paintedAt != 0)
            application.exit(0);
    });
    poll.start();
    QTimer::singleShot(30'000, &application, [&] { application.exit(1); });
    if (application.exec() != 0) {
        std::fprintf(stderr, "bench_startup: the player window was not activated and painted within 30 s\n");
        return 1;
    }

    std::printf("process-start-to-main-ms %.1f\nfirst-activation-ms %.1f\nfirst-paint-ms %.1f\nstatus %s\n",
                processStartOffset, sinceProcessStart(activatedAt), sinceProcessStart(paintWatch.paintedAt),
                qPrintable(player.statusText().trimmed()));
    // The figures are out before the engines are torn down, whatever happens then.
    std::fflush(stdout);
    return 0;
}
