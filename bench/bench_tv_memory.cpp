// The memory that reading the TV lists adds at its peak. Run without arguments it writes
// generated lists of today's size into a temporary folder and measures a fresh copy of itself
// reading them, so that generating them counts for nothing. Prints "tv-peak-added-mib N".
#include "GeneratedDirectories.h"
#include "ProcessMemory.h"
#include "TvChannel.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int measure(const QString &folder)
{
    const double before = ProcessStatusMiB("VmHWM:");
    const QDir dir(folder);
    const auto read = [&dir](const char *name) { return ReadWholeFile(dir.filePath(QLatin1String(name)), MaxTvFileBytes).value_or(""); };
    QByteArray streams = read("streams.json");
    QByteArray channels = read("channels.json");
    QByteArray blocklist = read("blocklist.json");
    const TvChannelsRead lists = ReadTvChannels(streams, channels, blocklist);
    // The raw files go once they are read, as in the window; the channels stay.
    streams.clear();
    channels.clear();
    std::printf("tv-channels %lld\n", static_cast<long long>(lists.channels.size()));
    std::printf("tv-peak-added-mib %.1f\n", ProcessStatusMiB("VmHWM:") - before);
    std::printf("tv-kept-added-mib %.1f\n", ProcessStatusMiB("VmRSS:") - before);
    return lists.error.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        return measure(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    {
        const GeneratedTvLists lists = GenerateTvLists();
        if (!WriteFileAtomically(folder.filePath(QStringLiteral("streams.json")), lists.streams)
            || !WriteFileAtomically(folder.filePath(QStringLiteral("channels.json")), lists.channels)
            || !WriteFileAtomically(folder.filePath(QStringLiteral("blocklist.json")), lists.blocklist))
            return 1;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {folder.path()});
    child.waitForFinished(-1);
    return child.exitCode();
}
