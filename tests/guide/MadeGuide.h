#pragma once

#include <QByteArray>
#include <QIODevice>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

// A guide made while it is read, for bombs no test should store: a head, a number of units
// and a tail, plain or packed with gzip as it goes. It holds one unit and one piece at a time,
// and it notes the process's resident memory at every read, so that a test sees the most the
// reading held while it read.
class MadeGuide : public QIODevice
{
public:
    using Unit = std::function<QByteArray(qint64 index)>;

    MadeGuide(QByteArray head, Unit unit, qint64 count, QByteArray tail, bool gzipped = false)
        : m_head(std::move(head))
        , m_unit(std::move(unit))
        , m_count(count)
        , m_tail(std::move(tail))
        , m_gzipped(gzipped)
    {
        // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
        if (m_gzipped)
            deflateInit2(&m_zip, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~MadeGuide() override
    {
        if (m_gzipped)
            deflateEnd(&m_zip);
    }

    bool isSequential() const override { return true; }
    // How much more memory the process held at its fullest than when the reading began.
    double residentGrowthMiB() const { return m_peakMiB - m_firstMiB; }
    // Read without taking any memory, so that looking does not change what is seen.
    static double residentMiB()
    {
        char text[128] = {};
        const int file = ::open("/proc/self/statm", O_RDONLY);
        if (file < 0)
            return 0;
        const ssize_t got = ::read(file, text, sizeof text - 1);
        ::close(file);
        // "size resident shared ...", in pages.
        const char *resident = got > 0 ? std::strchr(text, ' ') : nullptr;
        return resident ? std::strtod(resident, nullptr) * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const double resident = residentMiB();
        if (m_reads++ == 0)
            m_firstMiB = resident;
        m_peakMiB = std::max(m_peakMiB, resident);
        if (!m_gzipped) {
            const qint64 given = makePlain(data, maxSize);
            return given > 0 ? given : -1;
        }
        if (m_zipEnded)
            return -1;
        m_zip.next_out = reinterpret_cast<Bytef *>(data);
        m_zip.avail_out = uInt(maxSize);
        while (m_zip.avail_out > 0 && !m_zipEnded) {
            if (m_zip.avail_in == 0) {
                m_plain.resize(64 * 1024);
                m_plain.resize(makePlain(m_plain.data(), m_plain.size()));
                m_zip.next_in = reinterpret_cast<Bytef *>(m_plain.data());
                m_zip.avail_in = uInt(m_plain.size());
            }
            m_zipEnded = deflate(&m_zip, m_plainEnded ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_END;
        }
        return maxSize - m_zip.avail_out;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // The head, each unit and the tail in turn.
    qint64 makePlain(char *data, qint64 maxSize)
    {
        qint64 given = 0;
        while (given < maxSize && !m_plainEnded) {
            if (m_at == m_part.size()) {
                m_at = 0;
                if (m_next == 0)
                    m_part = m_head;
                else if (m_next <= m_count)
                    m_part = m_unit(m_next - 1);
                else if (m_next == m_count + 1)
                    m_part = m_tail;
                m_plainEnded = m_next++ > m_count + 1;
                continue;
            }
            const qint64 count = std::min(m_part.size() - m_at, maxSize - given);
            std::memcpy(data + given, m_part.constData() + m_at, size_t(count));
            given += count;
            m_at += count;
        }
        return given;
    }

    const QByteArray m_head;
    const Unit m_unit;
    const qint64 m_count;
    const QByteArray m_tail;
    const bool m_gzipped;
    QByteArray m_part;
    qint64 m_at = 0;
    qint64 m_next = 0;
    bool m_plainEnded = false;
    z_stream m_zip{};
    QByteArray m_plain;
    bool m_zipEnded = false;
    qint64 m_reads = 0;
    double m_firstMiB = 0;
    double m_peakMiB = 0;
};
