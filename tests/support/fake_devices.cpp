// A network of fake devices to try the player by hand: a renderer and a Cast device on the
// devices' side of a network of its own (DeviceNetwork) and a radio station on the player's
// side, with the command given (the player, or a desktop session around it) run inside. What the
// devices fetch is told on standard error every few seconds.
//
//   fake_devices COMMAND [ARGS...]    the station's link is in QUILLO_FAKE_STATION
#include "DeviceNetwork.h"
#include "FakeCastReceiver.h"
#include "FakeRenderer.h"
#include "LoopbackHttpServer.h"
#include "WaveTone.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    DeviceNetwork::enter(argc, argv);
    QCoreApplication app(argc, argv);
    if (!DeviceNetwork::unavailable().isEmpty()) {
        std::fprintf(stderr, "no test network: %s\n", qPrintable(DeviceNetwork::unavailable()));
        return 1;
    }
    QStringList command = app.arguments().mid(1);
    if (command.isEmpty()) {
        std::fprintf(stderr, "usage: fake_devices COMMAND [ARGS...]\n");
        return 2;
    }
    LoopbackHttpServer station(DeviceNetwork::PlayerAddress);
    station.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
    FakeRenderer renderer({.name = QStringLiteral("Living Room TV"),
                           .sinkTypes = {"audio/mpeg", "audio/wav", "audio/aac"}});
    FakeCastReceiver cast({.name = QStringLiteral("Kitchen Speaker")});
    qputenv("QUILLO_FAKE_STATION", station.url("/tone"));

    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        std::fprintf(stderr, "renderer: %s, %lld bytes of %s; cast: %lld bytes\n", qPrintable(renderer.transportState()),
                     static_cast<long long>(renderer.fetch().bodyBytes()), renderer.fetch().link().constData(),
                     static_cast<long long>(cast.fetch().bodyBytes()));
    });
    report.start(3000);

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    QObject::connect(&process, &QProcess::finished, &app, [&app](int code) { app.exit(code); });
    process.start(command.takeFirst(), command);
    return app.exec();
}
