/*
 * Negative libmpv results throw EngineError with the operation and libmpv's error text; other
 * results pass.
 */
#include "MpvCall.h"

#include "EngineError.h"

#include <mpv/client.h>

#include <string>

void checkMpv(int result, const char *operation)
{
    if (result < 0)
        throw EngineError(std::string("Media engine: ") + operation + " failed (" + mpv_error_string(result) + ")");
}
