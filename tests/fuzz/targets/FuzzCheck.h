#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep: when it does not, the fuzzer records the input as a
// crash, as it does for the sanitizers' findings.
#define FUZZ_CHECK(condition)                                                                                   \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)
