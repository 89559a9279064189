// A transfer follows redirects and counts the body against the announced length and the size
// bound, whatever a server or a proxy answers. Here a server on 127.0.0.1, reached as the
// proxy, answers each connection of a transfer with the next part of the input (split at
// "\0\0"), raw, then closes it. The first byte of the input picks the target and the bound.
#include "FuzzCheck.h"
#include "HttpTransfer.h"

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Serves a loopback port that the kernel picks, answering each accepted connection with the next
// queued response; once the queue is used up, a connection gets no bytes and is closed. The
// detached serving thread keeps `this`, so the object must live as long as the process, which
// server() ensures by never deleting it.
class ReplayServer
{
public:
    ReplayServer()
    {
        // The address stays zeroed apart from family and host, so port 0 lets the kernel choose a
        // free port, which getsockname reads back; any failure aborts the process.
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            std::abort();
        m_port = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    quint16 port() const { return m_port; }

    // The serving thread reads the queue and m_next concurrently, so both are swapped under the
    // mutex; resetting m_next gives the first connection of this run the first part.
    void replay(const QList<QByteArray> &responses)
    {
        const std::lock_guard lock(m_mutex);
        m_responses = responses;
        m_next = 0;
    }
    int connections() const { return m_connections.load(); }
    // The counter is atomic because the serving thread increments it while this thread reads it
    // after run() returns.
    void resetConnections() { m_connections = 0; }

private:
    void serve()
    {
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            // Counted at accept, before the request is read, so a connection that finds the queue
            // empty still counts against the redirect limit.
            ++m_connections;
            QByteArray response;
            {
                const std::lock_guard lock(m_mutex);
                if (m_next < m_responses.size())
                    response = m_responses[m_next++];
            }
            // The request is read up to the end of its head, so that closing never resets it.
            QByteArray request;
            char block[4096];
            while (!request.contains("\r\n\r\n")) {
                // Ends on the head's blank line, on the peer closing or on an error; a 5000-byte
                // head takes two reads of 4096 and 904.
                const ssize_t n = ::recv(client, block, sizeof block, 0);
                if (n <= 0)
                    break;
                request.append(block, n);
            }
            for (qsizetype sent = 0; sent < response.size();) {
                // Partial sends are resumed from `sent`; MSG_NOSIGNAL turns a peer that already
                // closed into an error return instead of SIGPIPE.
                const ssize_t n = ::send(client, response.constData() + sent, size_t(response.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
            ::shutdown(client, SHUT_WR);
            // After the write side is shut, reading until the client closes means the socket is
            // closed with nothing unread.
            while (::recv(client, block, sizeof block, 0) > 0) {
            }
            ::close(client);
        }
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::mutex m_mutex;
    QList<QByteArray> m_responses;
    qsizetype m_next = 0;
    std::atomic<int> m_connections{0};
};

ReplayServer &server()
{
    // The static is initialised once; the proxy variables are set before InitialiseLibrary is
    // called.
    static ReplayServer *instance = [] {
        auto *created = new ReplayServer;
        const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(created->port());
        ::setenv("http_proxy", proxy.constData(), 1);
        // Every address, https ones too, leads to this server: nothing leaves the machine.
        ::setenv("https_proxy", proxy.constData(), 1);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
        HttpTransfer::InitialiseLibrary();
        return created;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<QByteArray> responses;
    // Parts are cut at each "\0\0": "A\0\0B" gives "A" and "B", "A\0\0" gives "A" and an empty
    // part, and an empty input gives one empty part.
    for (qsizetype start = 0;;) {
        const qsizetype end = input.indexOf(QByteArrayView("\0\0", 2), start);
        responses.append(input.mid(start, end < 0 ? -1 : end - start));
        if (end < 0)
            break;
        start = end + 2;
    }
    ReplayServer &replay = server();
    replay.replay(responses);
    replay.resetConnections();

    TransferSettings settings;
    // Every request goes to the proxy, so this host is never resolved.
    settings.url = QStringLiteral("http://fuzz.example/start");
    settings.stallTimeout = 2;
    // Bit 0 picks a 64-byte bound or none (0), bit 1 binary data, bit 2 a file target; choice 5 is
    // a file with the 64-byte bound.
    settings.maxSize = choice & 1 ? 64 : 0;
    settings.binaryData = choice & 2;
    const TransferTarget target = choice & 4 ? TransferTarget::File : TransferTarget::Memory;
    if (target == TransferTarget::File)
        settings.fileName = QStringLiteral("/tmp/quillo-fuzz-transfer-%1").arg(::getpid());
    const std::atomic<bool> cancel{false};
    qint32 lastReported = 0;
    // Each report must grow the count and stay within the bound; the last one is kept to compare
    // with readed().
    HttpTransfer transfer(settings, target, cancel, [&](qint32 total, qint32 readed) {
        FUZZ_CHECK(readed > lastReported);
        FUZZ_CHECK(settings.maxSize == 0 || readed <= settings.maxSize);
        FUZZ_CHECK(total >= 0);
        lastReported = readed;
    });
    const bool succeeded = transfer.run();

    // One first request plus at most MaxRedirects followed ones.
    FUZZ_CHECK(replay.connections() <= 1 + HttpTransfer::MaxRedirects);
    FUZZ_CHECK(transfer.readed() == lastReported);
    FUZZ_CHECK(settings.maxSize == 0 || transfer.readed() <= settings.maxSize);
    if (target == TransferTarget::Memory)
        FUZZ_CHECK(transfer.takeBody().size() == transfer.readed());
    if (succeeded && target == TransferTarget::File)
        FUZZ_CHECK(transfer.readed() == transfer.totalSize());
    if (succeeded && settings.binaryData)
        FUZZ_CHECK(transfer.totalSize() == transfer.readed());
    if (target == TransferTarget::File)
        ::unlink(settings.fileName.toLocal8Bit().constData());
    return 0;
}
