// The file of the stations' learned loudness gains is read at start from the data directory,
// where anything may have been left: any bytes must read as gains in range, within the bound,
// and write back as they read.
#include "FuzzCheck.h"
#include "StationGains.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr qsizetype Capacity = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const StationGains gains = StationGains::parse(input, Capacity);
    FUZZ_CHECK(gains.entries().size() <= Capacity);
    for (const auto &[link, gain] : gains.entries()) {
        FUZZ_CHECK(!link.isEmpty() && !link.contains('\n'));
        FUZZ_CHECK(gain.learned >= StationGain::Minimum && gain.learned <= StationGain::Maximum);
        FUZZ_CHECK(gain.total() >= StationGain::Minimum && gain.total() <= StationGain::Maximum);
    }
    const StationGains again = StationGains::parse(gains.serialize(), Capacity);
    FUZZ_CHECK(again.entries().size() == gains.entries().size());
    for (qsizetype i = 0; i < gains.entries().size(); ++i) {
        FUZZ_CHECK(again.entries()[i].first == gains.entries()[i].first);
        FUZZ_CHECK(again.entries()[i].second.nudge == gains.entries()[i].second.nudge);
        // One decimal is kept.
        FUZZ_CHECK(std::abs(again.entries()[i].second.learned - gains.entries()[i].second.learned) <= 0.05);
    }
    return 0;
}
