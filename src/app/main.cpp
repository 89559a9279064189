#include "CommandLine.h"
#include "ContextMenuKey.h"
#include "DataDirectory.h"
#include "HandOver.h"
#include "Language.h"
#include "LiveStreamSource.h"
#include "MessageBoxDialogs.h"
#include "MprisService.h"
#include "MpvEngine.h"
#include "NowPlayingNotifier.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "PlayerMenu.h"
#include "PlayerSchedule.h"
#include "PublishMediaControls.h"
#include "ReminderNotifier.h"
#include "ScheduleClock.h"
#include "SleepInhibitor.h"
#include "SleepNotice.h"
#include "TForm1.h"
#include "TerminationSignals.h"
#include "WindowAccessibility.h"
#include "WindowsOnScreen.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>

#include <clocale>
#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    if (InformationAskedFor(arguments)) {
        // Without a display, but in the language asked for: the text is made once the
        // translation is in.
        const QCoreApplication core(argc, argv);
        const Translations translations(ChosenLocale(LanguageArgument(QCoreApplication::arguments()), {}));
        std::fputs(InformationAskedFor(arguments)->toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    const QStringList given = QCoreApplication::arguments().mid(1);
    const std::optional<QString> link = LinkToOpen(given, QDir::currentPath());
    if (HandOverToRunningPlayer(QDBusConnection::sessionBus(), link))
        return 0;
    PlayerSetup setup;
    setup.dataDirectory = DataDirectory();
    // The language is chosen before any window is made: texts are translated as they are set.
    // Dates and times follow the chosen language too.
    std::optional<Translations> translations;
    setup.settingsRead = [&translations, &given](const PlayerSettings &settings) {
        const QLocale locale = ChosenLocale(LanguageArgument(given), settings.text(Language));
        QLocale::setDefault(locale);
        translations.emplace(locale);
    };
    // libmpv reads numbers with the C library and needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setDesktopFileName(QStringLiteral("quillo-vela"));
    // The program lives on in the tray with no window shown; it ends when the player
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    InstallWindowAccessibility();
    MessageBoxDialogs dialogs;
    setup.dialogs = &dialogs;
    setup.createEngine = [](QObject *parent) { return std::make_unique<MpvEngine>(MpvEngine::AudioOutput::System, parent); };
    setup.openInBrowser = [](const QUrl &page) { QDesktopServices::openUrl(page); };
    setup.liveStreamSource = [](MediaEngine &engine) { return dynamic_cast<LiveStreamSource *>(&engine); };

    // Before the player, which tells it of every title until it goes.
    NowPlayingNotifier notifier(QDBusConnection::sessionBus());
    PlayerApplication player(setup);
    TForm1 &window = player.playerWindow();
    player.extras().setNotifier(&notifier);
    dialogs.setOwner(&window);
    // Recordings, reminders and alarms at their times, with logind's word on sleep.
    SystemScheduleClock scheduleClock;
    LogindSleepNotice sleepNotice(QDBusConnection::systemBus());
    SleepInhibitor sleepInhibitor(QDBusConnection::systemBus(), &sleepNotice);
    ReminderNotifier reminders(QDBusConnection::sessionBus());
    PlayerSchedule::Setup scheduleSetup = ScheduleSetupOf(player, scheduleClock);
    scheduleSetup.sleepNotice = &sleepNotice;
    scheduleSetup.sleepInhibitor = &sleepInhibitor;
    scheduleSetup.notifier = &reminders;
    PlayerSchedule schedule(std::move(scheduleSetup));
    schedule.addMenuItems(window.trayMenu(), window.windowMenu());
    schedule.start();
    QObject::connect(&window, &TForm1::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    // Every window's menu, Shift+F10 as the Menu key.
    ContextMenuKey contextMenuKey;
    application.installEventFilter(&contextMenuKey);
    WindowsOnScreen windowsOnScreen;
    application.installEventFilter(&windowsOnScreen);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &window, [&dialogs] { dialogs.endSession(); });
    QObject::connect(&termination, &TerminationSignals::requested, &window, &TForm1::Exit1Click);
    const std::unique_ptr<MprisService> mediaControls = PublishMediaControls(player.session(), QDBusConnection::sessionBus());
    window.show();
    if (link)
        player.session().openUri(*link);
    return application.exec();
}
