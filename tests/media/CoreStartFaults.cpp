// libmpv as the engine loads it, except that it makes only as many cores as a test allows:
// every other function is libmpv's own, found through this library's dependency on it.
#include <mpv/client.h>

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<int> coresLeft{-1};

} // namespace

extern "C" {

// From now on, only that many cores start; -1 lets every one start again.
__attribute__((visibility("default"))) void quillo_test_allow_cores(int count)
{
    coresLeft = count;
}

__attribute__((visibility("default"))) mpv_handle *mpv_create(void)
{
    static const auto create = reinterpret_cast<mpv_handle *(*)()>(dlsym(RTLD_NEXT, "mpv_create"));
    int left = coresLeft.load();
    while (left > 0 && !coresLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left == 0 ? nullptr : create();
}
}
