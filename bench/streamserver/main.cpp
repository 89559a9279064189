// The test stream server of the zap-time, ear-to-ear and memory measurements. It makes its
// media with ffmpeg, then serves them on 127.0.0.1 until it is ended, and prints one line,
// "listening on http://127.0.0.1:PORT", once it is ready, then one line per request.
#include "StreamServer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = true;
    const int port = arguments.size() >= 2 ? arguments[1].toInt(&isNumber) : 0;
    QList<int> tones;
    for (const QString &argument : arguments.mid(2)) {
        bool isTone = false;
        tones.append(argument.toInt(&isTone));
        isNumber = isNumber && isTone && tones.last() > 0 && tones.last() < 20'000;
    }
    if (!isNumber || port < 0 || port > 65535) {
        std::fprintf(stderr, "Usage: bench_stream_server [PORT [HZ...]]\n"
                             "Serves /endless.mp3, /burst.mp3, /flood.mp3, /file.mp3 and /live/index.m3u8 on\n"
                             "127.0.0.1, and /endless-HZ.mp3 and /burst-HZ.mp3 for each other tone HZ;\n"
                             "port 0 or none takes a free one. A request for /outage/MS makes it go\n"
                             "away for MS milliseconds, cutting every stream and refusing connections.\n");
        return 2;
    }

    QTemporaryDir work;
    QString errorText;
    TestMedia media = MakeTestMedia(work.path(), tones, errorText);
    if (media.mp3.isEmpty()) {
        std::fprintf(stderr, "bench_stream_server: %s\n", qPrintable(errorText));
        return 1;
    }
    StreamServer server(std::move(media));
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "bench_stream_server: cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return application.exec();
}
