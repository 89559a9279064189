// What keeping a live station for going back in it costs: the memory it adds and the disk it
// takes once 60 minutes are kept, for a 128 kbit/s radio station and a 5 Mbit/s TV channel.
// The stream comes at its rate on a made-up clock (a piece every tenth of a second, a title
// every three minutes), a minute more than the window so that the oldest is being dropped.
// Each kind is measured in a fresh copy of this program. Prints, per kind, lines such as
// "timeshift-radio-memory-added-mib N".
#include "ProcessMemory.h"
#include "TimeshiftStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

namespace {

constexpr qint64 PieceMs = 100;

// The blocks the store's file takes on the disk; it has no name, so it is found among the
// files this process holds open.
double fileOnDiskMiB(const QString &cacheFolder)
{
    const QString folder = QDir(cacheFolder).filePath(QLatin1String(TimeshiftStore::FolderName));
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = descriptors.filePath(entry);
        struct stat state {};
        if (QFile::symLinkTarget(path).startsWith(folder + u'/') && ::stat(QFile::encodeName(path).constData(), &state) == 0)
            return double(state.st_blocks) * 512 / (1024 * 1024);
    }
    return 0;
}

int measure(const QByteArray &kind, qint64 bytesPerSecond)
{
    QTemporaryDir cache;
    QByteArray piece(bytesPerSecond * PieceMs / 1000, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(piece.data()), piece.size() / 4);
    const double before = ProcessStatusMiB("VmRSS:");
    const TimeshiftStore::Limits limits;
    QElapsedTimer took;
    took.start();
    {
        TimeshiftStore store(cache.path(), limits);
        const qint64 streamMs = limits.windowMs + 60 * 1000;
        for (qint64 now = 0; now < streamMs; now += PieceMs) {
            if (now % (3 * 60 * 1000) == 0)
                store.addTitle("Artist - Title " + QByteArray::number(now));
            store.append(piece, now);
        }
        const TimeshiftStore::Usage usage = store.usage();
        const char *name = kind.constData();
        std::printf("timeshift-%s-kept-minutes %.1f\n", name,
                    double(store.newest().timeMs - store.oldest().timeMs) / 60000);
        std::printf("timeshift-%s-memory-added-mib %.1f\n", name, ProcessStatusMiB("VmRSS:") - before);
        std::printf("timeshift-%s-peak-added-mib %.1f\n", name, ProcessStatusMiB("VmHWM:") - before);
        std::printf("timeshift-%s-store-memory-mib %.1f\n", name, double(usage.memoryBytes) / (1024 * 1024));
        std::printf("timeshift-%s-disk-mib %.1f\n", name, fileOnDiskMiB(cache.path()));
        std::printf("timeshift-%s-file-kept %d\n", name, usage.keepsFile ? 1 : 0);
    }
    std::printf("timeshift-%s-disk-after-mib %.1f\n", kind.constData(), fileOnDiskMiB(cache.path()));
    std::printf("timeshift-%s-seconds %.1f\n", kind.constData(), double(took.elapsed()) / 1000);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        const QByteArray kind(argv[1]);
        return measure(kind, kind == "tv" ? 5'000'000 / 8 : 128'000 / 8);
    }
    int failed = 0;
    for (const QString &kind : {QStringLiteral("radio"), QStringLiteral("tv")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {kind});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed;
}
