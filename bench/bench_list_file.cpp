// A catalogue list file is read whole at start-up and the favourites are written back at
// exit; both have to stay quick for lists of hundreds of thousands of lines.
#include "GeneratedCatalogue.h"
#include "ListFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 200'000;

enum class Content { Names, Links };

const GeneratedCategory &category()
{
    static const GeneratedCategory generated = GenerateCategory(Lines, 1);
    return generated;
}

const LineList &linesOf(Content content)
{
    return content == Content::Names ? category().names : category().links;
}

void BM_ReadListFile(benchmark::State &state, Content content)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("list.dat"));
    const LineList &lines = linesOf(content);
    if (!WriteListFile(path, lines)) {
        state.SkipWithError("cannot write the list file");
        return;
    }
    for (auto _ : state) {
        std::optional<LineList> read = ReadListFile(path);
        if (!read || read->size() != Lines) {
            state.SkipWithError("the list file did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * lines.serialize().size());
    state.SetLabel(std::to_string(Lines) + " lines");
}
BENCHMARK_CAPTURE(BM_ReadListFile, names, Content::Names)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadListFile, links, Content::Links)->Unit(benchmark::kMillisecond);

// The write is the atomic one: written beside the file, synced and renamed over it.
void BM_WriteListFile(benchmark::State &state, Content content)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("list.dat"));
    const LineList &lines = linesOf(content);
    for (auto _ : state) {
        if (!WriteListFile(path, lines)) {
            state.SkipWithError("cannot write the list file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * lines.serialize().size());
    state.SetLabel(std::to_string(Lines) + " lines");
}
BENCHMARK_CAPTURE(BM_WriteListFile, names, Content::Names)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteListFile, links, Content::Links)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
