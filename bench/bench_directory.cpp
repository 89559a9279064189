// The station directories: reading the TV lists, a TV search keystroke, and a radio answer
// turned into the results list.
#include "FoundStationsModel.h"
#include "GeneratedDirectories.h"
#include "RadioStation.h"
#include "ResultText.h"
#include "TvChannel.h"
#include "TvSearch.h"

#include <benchmark/benchmark.h>

namespace {

const GeneratedTvLists &tvLists()
{
    static const GeneratedTvLists lists = GenerateTvLists();
    return lists;
}

const QList<TvChannel> &tvChannels()
{
    static const QList<TvChannel> channels =
        ReadTvChannels(tvLists().streams, tvLists().channels, tvLists().blocklist).channels;
    return channels;
}

void BM_ReadTvLists(benchmark::State &state)
{
    const GeneratedTvLists &lists = tvLists();
    for (auto _ : state) {
        const TvChannelsRead read = ReadTvChannels(lists.streams, lists.channels, lists.blocklist);
        benchmark::DoNotOptimize(read.channels.size());
    }
    state.counters["streams_MB"] = double(lists.streams.size()) / 1e6;
    state.counters["channels_MB"] = double(lists.channels.size()) / 1e6;
}
BENCHMARK(BM_ReadTvLists)->Unit(benchmark::kMillisecond);

// One keystroke in the TV tab's search box: the whole list is searched again.
void BM_TvSearchKeystroke(benchmark::State &state)
{
    const QList<TvChannel> &channels = tvChannels();
    const TvQuery queries[] = {{QStringLiteral("channel 14"), {}, {}}, {QStringLiteral("zzz"), {}, {}},
                               {QStringLiteral("tv1"), QStringLiteral("fr"), QStringLiteral("news")}};
    for (auto _ : state) {
        for (const TvQuery &query : queries)
            benchmark::DoNotOptimize(SearchTvChannels(channels, query, 1000).size());
    }
    state.counters["channels"] = double(channels.size());
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_TvSearchKeystroke)->Unit(benchmark::kMillisecond);

// From the radio answer's last byte to the results list filled: read, texts made, model reset.
void BM_RadioResultsFilled(benchmark::State &state)
{
    const QByteArray answer = GenerateRadioAnswer(100);
    FoundStationsModel model;
    for (auto _ : state) {
        const RadioStationsRead read = ReadRadioStations(answer);
        QList<FoundStationsModel::Row> rows;
        rows.reserve(read.stations.size());
        for (const RadioStation &station : read.stations)
            rows.append({RadioResultText(station), {station.name.toUtf8(), station.link, {}, {}}, station.uuid});
        model.setRows(std::move(rows));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_RadioResultsFilled)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
