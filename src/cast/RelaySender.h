#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The relay's worker: it sends the station's sound to the device's connection of the moment,
// on a thread of its own, so that a slow device holds neither the GUI thread nor the station's
// connection. The device's first connection gets the stream from its very start, which some
// formats need (a WAV header, the header pages of Ogg); from then on the sound is read as it
// comes, without ever letting it pile up, and a later connection of the device gets it from
// where it is. A device that takes nothing for SendTimeoutMs is let go; a new connection of the
// device takes the place of the one before.
class RelaySender
{
public:
    static constexpr int SendTimeoutMs = 10000;
    static constexpr qsizetype ReadBytes = 16 * 1024;

    // read gives the next sound (up to the size asked for): >0 bytes, 0 at the stream's end,
    // -1 once cancelled; it may wait for them. head is sent first on every connection.
    // deviceLeft is called, on the sender's thread, when the device's connection broke or was
    // let go.
    using Read = std::function<qint64(char *buffer, qint64 size)>;
    RelaySender(Read read, QByteArray head, std::function<void()> deviceLeft);
    // Whoever owns the reading makes it return -1 first; this then waits for the thread.
    ~RelaySender();
    RelaySender(const RelaySender &) = delete;
    RelaySender &operator=(const RelaySender &) = delete;

    // A connected socket of the device, whose request has been read: the sender owns it now.
    void serve(int socket);

private:
    void run();
    bool waitForFirstDevice();
    bool send(int socket, const char *data, qsizetype size);
    void closeCurrent();

    const Read m_read;
    const QByteArray m_head;
    const std::function<void()> m_deviceLeft;
    std::mutex m_mutex;
    std::condition_variable m_handedOver;
    int m_next = -1;     // handed over, not yet taken
    int m_current = -1;  // being sent to
    bool m_ending = false;
    std::thread m_thread;
};
