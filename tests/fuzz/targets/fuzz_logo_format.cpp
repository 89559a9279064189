// A logo's format is told from whatever bytes a server sends: any bytes must give a format
// or none, and only a format the image reader knows by name.
#include "FuzzCheck.h"
#include "LogoFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LogoFormat format = SniffLogoFormat(bytes);
    FUZZ_CHECK((format == LogoFormat::Unknown) == (QtImageFormatName(format) == nullptr));
    return 0;
}
