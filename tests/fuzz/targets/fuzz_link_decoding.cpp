// Encoded links come from catalogue files and catalogue servers: any text must decode
// without harm, and every link must come back from its stored form.
#include "Base64.h"
#include "FuzzCheck.h"
#include "LinkCodec.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    (void)DecodeStoredLink(input);
    FUZZ_CHECK(DecodeBase64Groups(input.toBase64()) == input);

    // Zero bytes cannot be stored: the scramble drops them, as it drops the padding.
    QByteArray withoutZeros = input;
    withoutZeros.replace('\0', QByteArray());
    FUZZ_CHECK(DecodeStoredLink(EncodeLinkForStorage(input)) == withoutZeros);
    return 0;
}
