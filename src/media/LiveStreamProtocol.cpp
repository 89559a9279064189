/*
 * Lets a libmpv core open a reading through a numbered link, once. linkFor stores a weak reference
 * under a new id. openStream, which libmpv calls for the scheme, takes that entry out and gives
 * libmpv a Stream holding a strong reference. The read and cancel call-backs use that Stream until
 * closeStream deletes it.
 */
#include "LiveStreamProtocol.h"

#include "LiveStreamReading.h"
#include "MpvLibrary.h"

#include <mpv/stream_cb.h>

#include <map>
#include <mutex>

namespace {

constexpr char Scheme[] = "quillo-live";

std::mutex registryMutex;
// Weak references, so a link that is never opened does not keep its reading alive.
std::map<quint64, std::weak_ptr<LiveStreamReading>> registry;
quint64 nextId = 1;

// libmpv keeps what it reads from alive for as long as it reads.
struct Stream {
    std::shared_ptr<LiveStreamReading> reading;
};

int64_t readStream(void *cookie, char *buffer, uint64_t size)
{
    // libmpv's requested size is capped at 1 MiB (1 << 20) per read.
    return static_cast<Stream *>(cookie)->reading->read(buffer, qint64(qMin<uint64_t>(size, 1 << 20)));
}

void closeStream(void *cookie)
{
    delete static_cast<Stream *>(cookie);
}

void cancelStream(void *cookie)
{
    static_cast<Stream *>(cookie)->reading->cancel();
}

int openStream(void *, char *uri, mpv_stream_cb_info *info)
{
    const QByteArray link(uri);
    const QByteArray prefix = QByteArray(Scheme) + "://";
    if (!link.startsWith(prefix))
        return MPV_ERROR_LOADING_FAILED;
    bool ok = false;
    const quint64 id = link.sliced(prefix.size()).toULongLong(&ok);
    std::shared_ptr<LiveStreamReading> reading;
    {
        std::lock_guard lock(registryMutex);
        const auto found = registry.find(id);
        // A malformed id (ok false), or one already opened or pruned, fails the load.
        if (!ok || found == registry.end())
            return MPV_ERROR_LOADING_FAILED;
        reading = found->second.lock();
        // The entry is erased whether or not the reading still lives, so a link opens at most
        // once.
        registry.erase(found);
    }
    if (!reading)
        return MPV_ERROR_LOADING_FAILED;
    info->cookie = new Stream{std::move(reading)};
    info->read_fn = &readStream;
    info->close_fn = &closeStream;
    info->cancel_fn = &cancelStream;
    return 0;
}

} // namespace

namespace LiveStreamProtocol {

void addTo(const MpvLibrary &api, mpv_handle *core)
{
    api.check(api.mpv_stream_cb_add_ro(core, Scheme, nullptr, &openStream), "adding the live stream protocol");
}

QByteArray linkFor(const std::shared_ptr<LiveStreamReading> &reading)
{
    std::lock_guard lock(registryMutex);
    // Pruning here stops unopened links from piling up once their readings are gone.
    std::erase_if(registry, [](const auto &entry) { return entry.second.expired(); });
    const quint64 id = nextId++;
    registry[id] = reading;
    return QByteArray(Scheme) + "://" + QByteArray::number(id);
}

} // namespace LiveStreamProtocol
