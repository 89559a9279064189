// The learned gains kept beside the favourites are read on the GUI thread at start, and the
// other stations' gains at the first play: at the largest file the reader takes (4 MiB, as
// many short lines as fit) neither may hold the windows up.
#include "FavouriteSideFiles.h"
#include "StationGains.h"
#include "StationLibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A gains file as the player writes it, of as many stations as fit in the bytes given.
QByteArray gainsText(qint64 bytes)
{
    QByteArray text;
    for (int station = 0;; ++station) {
        const QByteArray line = QByteArray::number(station % 10) + ".5\t0\t"
            + QByteArray("http://127.0.0.1/" + QByteArray::number(station)).toPercentEncoding() + '\n';
        if (text.size() + line.size() > bytes)
            return text;
        text += line;
    }
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The favourites whose gains the file holds are given them.
void BM_ReadFavouriteGains(benchmark::State &state)
{
    QTemporaryDir directory;
    const QByteArray text = gainsText(state.range(0));
    if (!writeFile(directory.filePath(FavouriteFactFileName(FavouriteFact::Gain)), text)) {
        state.SkipWithError("cannot write the gains file");
        return;
    }
    QList<Station> favourites;
    for (const Station &station : ReadFavouriteFactsText(FavouriteFact::Gain, text))
        favourites.append(Station{"Station", station.link});
    for (auto _ : state) {
        QList<Station> read = favourites;
        ReadFavouriteFacts(directory.path(), read);
        if (read.size() != text.count('\n') || !read.last().gain) {
            state.SkipWithError("the gains did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel(std::to_string(text.count('\n')) + " lines");
}
BENCHMARK(BM_ReadFavouriteGains)->Arg(1024 * 1024)->Arg(StationGains::MaxFileBytes)->Unit(benchmark::kMillisecond);

// The first question reads the file; a new player's memory each round.
void BM_FirstPlayFindsItsGain(benchmark::State &state)
{
    QTemporaryDir directory;
    const QByteArray text = gainsText(StationGains::MaxFileBytes);
    if (!writeFile(directory.filePath(QStringLiteral("stationgains.dat")), text)) {
        state.SkipWithError("cannot write the gains file");
        return;
    }
    for (auto _ : state) {
        StationLibrary library(directory.path());
        library.setWritable(false);
        benchmark::DoNotOptimize(library.gainFor("http://127.0.0.1/none"));
    }
    state.SetLabel(std::to_string(text.count('\n')) + " lines");
}
BENCHMARK(BM_FirstPlayFindsItsGain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
