// The files kept beside the favourites (the requests of their streams, their logo links) are
// read at start from the data directory, where anything may have been left: any bytes must
// read as entries that write back and read again as they were.
#include "FavouriteLogos.h"
#include "FuzzCheck.h"
#include "StreamRequests.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const StreamRequests requests = ParseStreamRequests(input);
    for (auto request = requests.cbegin(); request != requests.cend(); ++request)
        FUZZ_CHECK(!request.key().isEmpty() && !request.value().isEmpty());
    FUZZ_CHECK(ParseStreamRequests(SerializeStreamRequests(requests)) == requests);

    const FavouriteLogos logos = ParseFavouriteLogos(input);
    for (auto logo = logos.cbegin(); logo != logos.cend(); ++logo)
        FUZZ_CHECK(!logo.key().isEmpty() && !logo.value().isEmpty());
    FUZZ_CHECK(ParseFavouriteLogos(SerializeFavouriteLogos(logos)) == logos);
    return 0;
}
