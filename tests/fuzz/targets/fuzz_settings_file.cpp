// The settings file is edited by users and other programs: any bytes must read, a rewrite
// must keep every byte it does not own, and what it writes must read back.
#include "FuzzCheck.h"
#include "ProfileFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    ProfileFile profile = ProfileFile::fromBytes(input);
    FUZZ_CHECK(profile.bytes() == input);
    for (const char *key : {"stretch", "MainTop", "Page", "tv", "list", "UpdateServer"}) {
        if (const std::optional<QByteArray> value = profile.readString("OPCJE", key))
            (void)ParseProfileInteger(*value);
        (void)profile.readInteger("OPCJE", key, -1);
    }

    profile.writeInteger("OPCJE", "MainTop", -123);
    profile.writeBool("OPCJE", "list", true);
    profile.writeInteger("OPCJE", "Page", 3);
    const QByteArray rewritten = profile.bytes();
    const ProfileFile again = ProfileFile::fromBytes(rewritten);
    FUZZ_CHECK(again.bytes() == rewritten);
    FUZZ_CHECK(again.readInteger("OPCJE", "MainTop", 0) == -123);
    FUZZ_CHECK(again.readBool("OPCJE", "list", false));
    FUZZ_CHECK(again.readInteger("OPCJE", "Page", 0) == 3);
    // Without a section of this program's, every byte of the input stays where it was and
    // the section follows it.
    if (!input.toLower().contains("opcje"))
        FUZZ_CHECK(rewritten.startsWith(input));
    return 0;
}
