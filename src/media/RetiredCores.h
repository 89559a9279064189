#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class MpvCore;

// Ends libmpv cores away from the GUI thread. A core that was playing a network stream can
// only end once its reading thread notices: that waits for the stream's next bytes or for
// the network library's next look at the stop request, up to a tenth of a second, which the
// listener's next station need not wait for. Destroying this waits for every core to end.
class RetiredCores
{
public:
    RetiredCores() = default;
    ~RetiredCores();
    RetiredCores(const RetiredCores &) = delete;
    RetiredCores &operator=(const RetiredCores &) = delete;

    void retire(std::unique_ptr<MpvCore> core);

private:
    struct Ending {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void joinEnded();

    std::vector<Ending> m_endings;
};
