#pragma once

#include <QIODevice>

#include <atomic>
#include <memory>

// The bytes of a guide file as XML, whatever it was packed with: gzip and xz are told by
// their first bytes, anything else is read as it is. Reads the source a piece at a time and
// never holds more than a piece of either side, and the xz decoder at most 80 MiB (zlib's
// never more than its 32 KiB window). More than maxBytes of XML, packed data that is damaged
// or ends early, or an xz file that would need more memory end the reading with
// errorString() saying why.
class GuideInput : public QIODevice
{
public:
    // A set cancelled flag ends the reading at the next piece.
    GuideInput(QIODevice &source, qint64 maxBytes, const std::atomic<bool> *cancelled = nullptr);
    ~GuideInput() override;

    bool isSequential() const override { return true; }
    // Why the reading stopped before the end of the source; empty when it did not.
    QString failure() const { return m_failure; }

    // One packing: takes packed pieces, gives XML.
    class Unpacker;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fail(const QString &why);

    QIODevice &m_source;
    qint64 m_maxBytes;
    const std::atomic<bool> *m_cancelled;
    qint64 m_produced = 0;
    std::unique_ptr<Unpacker> m_unpacker;
    bool m_started = false;
    bool m_sourceDone = false;
    bool m_finished = false;
    QString m_failure;
};

// Four gibibytes of XML: twice the largest guides published.
inline constexpr qint64 MaxGuideXmlBytes = qint64(4) * 1024 * 1024 * 1024;
