#include "GuideInput.h"

#include <QByteArray>
#include <QCoreApplication>

#include <lzma.h>
#include <zlib.h>

namespace {

constexpr qint64 PieceBytes = 256 * 1024;
const QByteArray GzipMagic("\x1f\x8b", 2);
const QByteArray XzMagic("\xfd" "7zXZ\0", 6);
// What the xz decoder may take: its dictionary (64 MiB at "xz -9", the largest preset) and
// its state. A file made with a larger dictionary is refused before anything is allocated.
// zlib's inflate needs no limit: it never takes more than its 32 KiB window and its state.
constexpr uint64_t MaxXzMemoryBytes = 80 * 1024 * 1024;

QString translated(const char *text)
{
    return QCoreApplication::translate("GuideInput", text);
}

} // namespace

class GuideInput::Unpacker
{
public:
    virtual ~Unpacker() = default;
    static constexpr qint64 Damaged = -1;
    static constexpr qint64 NeedsTooMuchMemory = -2;
    // Unpacks from the pending input into out; the number of bytes given, 0 when more input
    // is needed or the packed data has ended, Damaged or NeedsTooMuchMemory. inputOver: no
    // more input will come.
    virtual qint64 unpack(char *out, qint64 size, bool inputOver) = 0;
    virtual bool ended() const = 0;
    // The next piece of the source, into the same buffer each time; false at its end.
    bool feed(QIODevice &source)
    {
        m_pending.resize(PieceBytes);
        const qint64 got = source.read(m_pending.data(), PieceBytes);
        m_pending.resize(std::max<qint64>(got, 0));
        m_offset = 0;
        return got > 0;
    }
    bool hasInput() const { return m_offset < m_pending.size(); }

protected:
    QByteArray m_pending;
    qsizetype m_offset = 0;
};

namespace {

class PlainCopy : public GuideInput::Unpacker
{
public:
    qint64 unpack(char *out, qint64 size, bool inputOver) override
    {
        const qint64 count = std::min<qint64>(size, m_pending.size() - m_offset);
        memcpy(out, m_pending.constData() + m_offset, static_cast<size_t>(count));
        m_offset += count;
        m_ended = inputOver;
        return count;
    }
    bool ended() const override { return m_ended; }

private:
    bool m_ended = false;
};

class GzipUnpacker : public GuideInput::Unpacker
{
public:
    GzipUnpacker()
    {
        // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
        m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~GzipUnpacker() override { inflateEnd(&m_stream); }

    qint64 unpack(char *out, qint64 size, bool) override
    {
        if (!m_ready)
            return Damaged;
        // A file of several gzip members is one text: each member ended starts the next.
        if (m_memberEnded && hasInput()) {
            if (inflateReset(&m_stream) != Z_OK)
                return Damaged;
            m_memberEnded = false;
        }
        m_stream.next_in = reinterpret_cast<Bytef *>(m_pending.data() + m_offset);
        m_stream.avail_in = static_cast<uInt>(m_pending.size() - m_offset);
        m_stream.next_out = reinterpret_cast<Bytef *>(out);
        m_stream.avail_out = static_cast<uInt>(size);
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        m_offset = m_pending.size() - m_stream.avail_in;
        if (result == Z_STREAM_END)
            m_memberEnded = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            return Damaged;
        return size - m_stream.avail_out;
    }
    bool ended() const override { return m_memberEnded; }

private:
    z_stream m_stream{};
    bool m_ready = false;
    bool m_memberEnded = false;
};

class XzUnpacker : public GuideInput::Unpacker
{
public:
    XzUnpacker()
    {
        m_ready = lzma_stream_decoder(&m_stream, MaxXzMemoryBytes, LZMA_CONCATENATED) == LZMA_OK;
    }
    ~XzUnpacker() override { lzma_end(&m_stream); }

    qint64 unpack(char *out, qint64 size, bool inputOver) override
    {
        if (!m_ready)
            return Damaged;
        m_stream.next_in = reinterpret_cast<const uint8_t *>(m_pending.constData() + m_offset);
        m_stream.avail_in = static_cast<size_t>(m_pending.size() - m_offset);
        m_stream.next_out = reinterpret_cast<uint8_t *>(out);
        m_stream.avail_out = static_cast<size_t>(size);
        const lzma_ret result = lzma_code(&m_stream, inputOver ? LZMA_FINISH : LZMA_RUN);
        m_offset = m_pending.size() - static_cast<qsizetype>(m_stream.avail_in);
        if (result == LZMA_STREAM_END)
            m_ended = true;
        else if (result == LZMA_MEMLIMIT_ERROR)
            return NeedsTooMuchMemory;
        else if (result != LZMA_OK && result != LZMA_BUF_ERROR)
            return Damaged;
        return size - static_cast<qint64>(m_stream.avail_out);
    }
    // With LZMA_CONCATENATED the decoder only knows the end once told the input is over.
    bool ended() const override { return m_ended; }

private:
    lzma_stream m_stream = LZMA_STREAM_INIT;
    bool m_ready = false;
    bool m_ended = false;
};

} // namespace

GuideInput::GuideInput(QIODevice &source, qint64 maxBytes, const std::atomic<bool> *cancelled)
    : m_source(source)
    , m_maxBytes(maxBytes)
    , m_cancelled(cancelled)
{
    // Unbuffered: its reader takes pieces of its own, and nothing needs copying twice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

GuideInput::~GuideInput() = default;

qint64 GuideInput::fail(const QString &why)
{
    m_finished = true;
    m_failure = why;
    setErrorString(why);
    return -1;
}

qint64 GuideInput::readData(char *data, qint64 maxSize)
{
    if (m_finished)
        return -1;
    if (maxSize <= 0)
        return 0;
    if (!m_started) {
        m_started = true;
        const QByteArray head = m_source.peek(XzMagic.size());
        if (head.startsWith(GzipMagic))
            m_unpacker = std::make_unique<GzipUnpacker>();
        else if (head.startsWith(XzMagic))
            m_unpacker = std::make_unique<XzUnpacker>();
        else
            m_unpacker = std::make_unique<PlainCopy>();
    }
    for (;;) {
        if (!m_unpacker->hasInput() && !m_sourceDone) {
            if (m_cancelled && *m_cancelled)
                return fail(translated("cancelled"));
            m_sourceDone = !m_unpacker->feed(m_source);
        }
        const qint64 given = m_unpacker->unpack(data, maxSize, m_sourceDone);
        if (given == Unpacker::NeedsTooMuchMemory)
            return fail(translated("unpacking the guide would take more than %1 MiB").arg(MaxXzMemoryBytes >> 20));
        if (given < 0)
            return fail(translated("the packed guide is damaged"));
        if (given > 0) {
            m_produced += given;
            if (m_produced > m_maxBytes)
                return fail(translated("the guide is larger than %1 GiB").arg(m_maxBytes >> 30));
            return given;
        }
        if (m_unpacker->ended() && !m_unpacker->hasInput()) {
            m_finished = true;
            return -1;
        }
        if (m_sourceDone)
            return fail(translated("the packed guide ends early"));
    }
}
