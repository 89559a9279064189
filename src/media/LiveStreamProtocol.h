#pragma once

#include <QByteArray>

#include <memory>

struct mpv_handle;
class LiveStreamReading;
class MpvLibrary;

// Hands the sound of the player's own connections to libmpv through its stream call-back API:
// a core asked to load the link of a reading (a connection, or a reading of what is kept of
// its stream) reads from it, and libmpv's cancelling of the stream (a new file, a stop) ends
// the reading at once.
namespace LiveStreamProtocol {

// Teaches a core the protocol. Throws EngineError when the core refuses.
void addTo(const MpvLibrary &api, mpv_handle *core);

// The link under which a core opens the reading, once.
QByteArray linkFor(const std::shared_ptr<LiveStreamReading> &reading);

} // namespace LiveStreamProtocol
