// Selecting a station decodes its link, so decoding one link has to stay in the low
// microseconds; encoding happens only when a favourite is added.
#include "LinkCodec.h"

#include <benchmark/benchmark.h>

namespace {

// About 100 bytes, the size of a typical stream link.
const QByteArray Link("http://stream.example-broadcaster.org:8000/live/channel-one/high-quality.mp3?listener=quillo-vela-10");

void BM_DecodeStoredLink(benchmark::State &state)
{
    const QByteArray stored = EncodeLinkForStorage(Link);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeStoredLink(stored));
    state.SetLabel(std::to_string(Link.size()) + "-byte link");
}
BENCHMARK(BM_DecodeStoredLink);

void BM_EncodeLinkForStorage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeLinkForStorage(Link));
    state.SetLabel(std::to_string(Link.size()) + "-byte link");
}
BENCHMARK(BM_EncodeLinkForStorage);

} // namespace

BENCHMARK_MAIN();
