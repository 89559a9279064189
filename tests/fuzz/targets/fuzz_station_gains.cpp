// The files of the stations' learned loudness gains are read at start from the data directory,
// where anything may have been left: any bytes must read as gains in range, within the count
// and the bytes of the bound, and write back as they read.
#include "FuzzCheck.h"
#include "StationGains.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr qsizetype Capacity = 16;
// Small, so that the bytes bind as often as the count.
constexpr qint64 MaxBytes = 512;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const StationGains gains = StationGains::parse(input, Capacity, MaxBytes);
    const QList<StationGains::Entry> entries = gains.entries();
    FUZZ_CHECK(entries.size() <= Capacity && entries.size() == gains.size());
    for (const auto &[link, gain] : entries) {
        FUZZ_CHECK(!link.isEmpty() && !link.contains('\n'));
        FUZZ_CHECK(gain.learned >= StationGain::Minimum && gain.learned <= StationGain::Maximum);
        FUZZ_CHECK(gain.total() >= StationGain::Minimum && gain.total() <= StationGain::Maximum);
        FUZZ_CHECK(gains.find(link) == gain);
    }
    const QByteArray written = gains.serialize();
    FUZZ_CHECK(written.size() <= MaxBytes);
    const StationGains again = StationGains::parse(written, Capacity, MaxBytes);
    const QList<StationGains::Entry> reread = again.entries();
    FUZZ_CHECK(reread.size() == entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(reread[i].first == entries[i].first);
        FUZZ_CHECK(reread[i].second.nudge == entries[i].second.nudge);
        // One decimal is kept.
        FUZZ_CHECK(std::abs(reread[i].second.learned - entries[i].second.learned) <= 0.05);
    }
    return 0;
}
