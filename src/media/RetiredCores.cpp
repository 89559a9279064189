/*
 * Ends each core on a thread of its own and joins, at every retire, the threads already done.
 */
#include "RetiredCores.h"

#include "MpvCore.h"

#include <algorithm>

RetiredCores::~RetiredCores()
{
    for (Ending &ending : m_endings)
        ending.thread.join();
}

void RetiredCores::retire(std::unique_ptr<MpvCore> core)
{
    joinEnded();
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The core is destroyed on the new thread; done is set only afterwards.
    std::thread thread([core = std::move(core), done]() mutable {
        core.reset();
        *done = true;
    });
    m_endings.push_back({std::move(thread), std::move(done)});
}

void RetiredCores::joinEnded()
{
    // Unfinished endings go first; the finished ones after them are joined and erased.
    const auto ended = std::partition(m_endings.begin(), m_endings.end(), [](const Ending &e) { return !*e.done; });
    for (auto it = ended; it != m_endings.end(); ++it)
        it->thread.join();
    m_endings.erase(ended, m_endings.end());
}
