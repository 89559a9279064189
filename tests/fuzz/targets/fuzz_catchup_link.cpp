// A channel's archive link is made from outside text: the list's catch-up attributes and
// template, the stream link and the guide's catch-up id. Any of them must give either a link
// or a reason, never both nor neither, and a link that stays on one line.
#include "CatchupLink.h"
#include "FuzzCheck.h"
#include "M3uPlaylist.h"

#include <cstdint>

namespace {

constexpr qint64 Now = 1768528800;
// A programme that has ended, one on now, one to come and one of no length.
const CatchupProgramme Programmes[] = {
    {1768516200, 1768522500, {}}, {Now - 600, Now + 600, {}}, {Now + 60, Now + 3600, {}}, {Now - 60, Now - 60, {}}};

void checkLinks(const QByteArray &streamLink, const CatchupFacts &facts, const QByteArray &catchupId)
{
    for (CatchupProgramme programme : Programmes) {
        programme.catchupId = catchupId;
        const CatchupLinkResult result = CatchupLink(streamLink, facts, programme, Now);
        FUZZ_CHECK(result.link.isEmpty() != result.reason.isEmpty());
        if (!streamLink.contains('\n') && !facts.source.contains('\n') && !catchupId.contains('\n'))
            FUZZ_CHECK(!result.link.contains('\n'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    for (const PlaylistStation &station : ReadM3u(input, 1000).stations)
        checkLinks(station.link, station.catchup, "ep1");
    // The whole input as a template, as a stream link and as a programme's id.
    for (const CatchupFacts::Mode mode : {CatchupFacts::Mode::Default, CatchupFacts::Mode::Append, CatchupFacts::Mode::Vod})
        checkLinks("http://127.0.0.1/live/one.m3u8", {mode, input, 7, 1.5}, {});
    for (const CatchupFacts::Mode mode : {CatchupFacts::Mode::Shift, CatchupFacts::Mode::Flussonic,
                                          CatchupFacts::Mode::XtreamCodes})
        checkLinks(input, {mode, {}, 0, 0}, {});
    checkLinks("http://127.0.0.1/live/one.m3u8", {CatchupFacts::Mode::Vod, {}, 3, 0}, input);
    return 0;
}
