// Searching and selecting in the playlist window, through its own handlers, on a list of
// 200,000 stations: both happen while the user waits, so each must feel instant.
#include "GeneratedCatalogue.h"
#include "RecordingPlayer.h"
#include "StationLibrary.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

constexpr int Stations = 200'000;

const GeneratedCategory &radioStations()
{
    static const GeneratedCategory generated = GenerateCategory(Stations, 2);
    return generated;
}

// A playlist window with the radio page open and its list filled, shown as the user sees it.
struct FilledPlaylist {
    RecordingPlayer player;
    // Nothing here changes the favourites, and the library could not write anything anywhere.
    StationLibrary library{QString()};
    TfrmPlaylist window{player, library};

    FilledPlaylist()
    {
        library.setWritable(false);
        StationList &radio = window.stations(RadioCategory);
        radio.setLinks(radioStations().links);
        radio.setNames(radioStations().names);
        window.setActivePage(RadioCategory);
        window.show();
        QApplication::processEvents();
    }
};

// Every Enter is a new search: the text alternates between two spellings of the same query,
// so the scan starts at the first entry each time, as a freshly typed search does.
void searchEnter(benchmark::State &state, const char *const (&texts)[2], const QString &expectedStatus)
{
    FilledPlaylist playlist;
    playlist.window.edtSearchKeyPress(u'\r');  // the first search lowers the names once
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        playlist.window.searchBox().setText(QString::fromUtf8(texts[round++ % 2]));
        state.ResumeTiming();
        playlist.window.edtSearchKeyPress(u'\r');
    }
    if (!playlist.player.status.startsWith(expectedStatus))
        state.SkipWithError(("unexpected result: " + playlist.player.status.toStdString()).c_str());
    state.SetLabel(playlist.player.status.trimmed().toStdString());
}

void BM_SearchEnterMatchNearEnd(benchmark::State &state)
{
    searchEnter(state, TargetSearchTexts,
                QStringLiteral("  Status: Found at %1 position.").arg(Stations - TargetDistanceFromEnd));
}
BENCHMARK(BM_SearchEnterMatchNearEnd)->Unit(benchmark::kMillisecond);

void BM_SearchEnterNoMatch(benchmark::State &state)
{
    searchEnter(state, MissingSearchTexts, QStringLiteral("  Status: Not found."));
}
BENCHMARK(BM_SearchEnterNoMatch)->Unit(benchmark::kMillisecond);

// The first Enter after the names were loaded also makes the lowered copy of the names.
void BM_SearchEnterFirstAfterLoad(benchmark::State &state)
{
    FilledPlaylist playlist;
    StationList &radio = playlist.window.stations(RadioCategory);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        radio.setNames(radioStations().names);
        playlist.window.searchBox().setText(QString::fromUtf8(MissingSearchTexts[round++ % 2]));
        state.ResumeTiming();
        playlist.window.edtSearchKeyPress(u'\r');
    }
}
BENCHMARK(BM_SearchEnterFirstAfterLoad)->Unit(benchmark::kMillisecond);

void BM_SelectStation(benchmark::State &state)
{
    FilledPlaylist playlist;
    const int row = Stations - TargetDistanceFromEnd;
    playlist.window.namesList(RadioCategory).setSelectedRow(row);
    for (auto _ : state)
        playlist.window.SelectStation(RadioCategory);
    if (playlist.player.link.isEmpty())
        state.SkipWithError("the selected station has no link");
    state.SetLabel(playlist.player.status.trimmed().toStdString());
}
BENCHMARK(BM_SelectStation)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The playlist window is real, so it needs a QApplication; the offscreen platform lets the
    // benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
