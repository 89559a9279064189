// The heads of HTTP responses come from any server or proxy: any lines must read, and a
// body is only ever announced by a 2xx head with a length that fits.
#include "FuzzCheck.h"
#include "ResponseHead.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    ResponseHead head;
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = input.indexOf('\n', start);
        end = end < 0 ? input.size() : end + 1;
        const QByteArrayView line = input.sliced(start, end - start);
        start = end;

        (void)HeaderValue(line, "Content-Length");
        if (const std::optional<qint32> length = ParseContentLength(line))
            FUZZ_CHECK(*length >= 0);
        const std::optional<ResponseHead::End> ended = head.addLine(line);
        if (!ended)
            continue;
        FUZZ_CHECK(*ended != ResponseHead::End::Body || IsSuccessStatus(head.status()));
        FUZZ_CHECK(*ended != ResponseHead::End::Redirect || IsRedirectStatus(head.status()));
        if (*ended == ResponseHead::End::Body && head.contentLength())
            FUZZ_CHECK(*head.contentLength() >= 0);
    }
    return 0;
}
