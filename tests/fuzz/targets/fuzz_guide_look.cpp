// Whether an answer is a guide is told from its first bytes, whatever a server sends: a whole
// answer is always told, and a start told to be no guide is no guide whatever follows. (A
// start told to be a guide may still turn out damaged further on: the reading refuses it then.)
#include "FuzzCheck.h"
#include "GuideBodyCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const GuideLook whole = LookOfGuide(bytes, true);
    FUZZ_CHECK(whole != GuideLook::NeedMore);
    const GuideLook start = LookOfGuide(bytes.first(bytes.size() / 2), false);
    FUZZ_CHECK(start != GuideLook::NotGuide || whole == GuideLook::NotGuide);
    return 0;
}
