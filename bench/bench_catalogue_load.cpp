// The first activation of the player window loads the whole catalogue into the models of the
// playlist window before the window answers again, so this is start-up time the user waits.
#include "CatalogueFiles.h"
#include "GeneratedCatalogue.h"
#include "StationList.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int StationsPerCategory = 50'000;

void BM_LoadCatalogueFiles(benchmark::State &state)
{
    QTemporaryDir directory;
    if (!WriteGeneratedCatalogue(directory.path(), StationsPerCategory)) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        // Loading fills only empty lists, as at start-up: every round starts with new ones.
        std::array<std::unique_ptr<StationList>, CategoryCount> owned;
        StationLists lists{};
        for (int category = 0; category < CategoryCount; ++category) {
            owned[size_t(category)] = std::make_unique<StationList>();
            lists[size_t(category)] = owned[size_t(category)].get();
        }
        if (!LoadCatalogueFiles(directory.path(), lists)) {
            state.SkipWithError("the catalogue did not load");
            return;
        }
        benchmark::DoNotOptimize(lists);
    }
    state.SetLabel(std::to_string(CategoryCount) + " x " + std::to_string(StationsPerCategory) + " stations");
}
BENCHMARK(BM_LoadCatalogueFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
