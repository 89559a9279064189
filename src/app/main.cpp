#include "DataDirectory.h"
#include "MessageBoxDialogs.h"
#include "MpvEngine.h"
#include "TForm1.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDesktopServices>

#include <clocale>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // libmpv reads numbers with the C library and needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setDesktopFileName(QStringLiteral("quillo-vela"));
    // The program lives on in the tray with no window shown; it ends when the player
    // window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxDialogs dialogs;
    PlayerSetup setup;
    setup.dataDirectory = DataDirectory();
    setup.dialogs = &dialogs;
    setup.createEngine = [](QObject *parent) { return std::make_unique<MpvEngine>(MpvEngine::AudioOutput::System, parent); };
    setup.openInBrowser = [](const QUrl &page) { QDesktopServices::openUrl(page); };

    TForm1 player(setup);
    dialogs.setOwner(&player);
    QObject::connect(&player, &TForm1::closed, &application, &QApplication::quit, Qt::QueuedConnection);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &player, &TForm1::Exit1Click);
    player.show();
    return application.exec();
}
