#pragma once

// What an engine is doing, as its status line tells it.
enum class EngineState {
    Stopped,       // nothing plays: never started, stopped, or the stream ended
    Connecting,
    Buffering,
    Playing,
    Reconnecting,  // a live stream dropped and is waited for or asked for again
    Failed,
};
