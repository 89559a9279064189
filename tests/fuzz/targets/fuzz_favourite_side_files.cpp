// The files kept beside the favourites (the requests of their streams, their logo links, their
// gains and guide channels) are read at start from the data directory, where anything may have
// been left: any bytes must read as facts of links that, once written, read and write again
// as they were, within the bound of the file.
#include "FavouriteSideFiles.h"
#include "FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const FavouriteFact fact : FavouriteFacts) {
        const QList<Station> stations = ReadFavouriteFactsText(fact, input);
        // A link may decode to any bytes, a line break among them: such a fact is kept for a
        // link no favourite has, and only has to come back as it was.
        for (const Station &station : stations)
            FUZZ_CHECK(!station.link.isEmpty());
        const QByteArray written = FavouriteFactsText(fact, stations);
        FUZZ_CHECK(written.size() <= MaxFavouriteFactBytes);
        const QList<Station> reread = ReadFavouriteFactsText(fact, written);
        FUZZ_CHECK(reread.size() <= stations.size());
        FUZZ_CHECK(FavouriteFactsText(fact, reread) == written);
    }
    return 0;
}
