#pragma once

// Turns a libmpv result code into an EngineError naming the operation that failed, so that
// every call into libmpv is checked in one way.
void checkMpv(int result, const char *operation);
