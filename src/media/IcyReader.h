#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// Takes the metadata out of an ICY (Shoutcast, Icecast) stream: after every metaint bytes of
// sound comes one length byte L, then L x 16 bytes of metadata, padded with zeros. The bytes
// may come in pieces of any size; what is sound and what is metadata carries over from one
// piece to the next.
class IcyReader
{
public:
    // Servers send 8 to 32 KiB; an interval beyond this is no interval but a broken header.
    static constexpr qint64 MaxMetaInterval = 1 << 20;

    // The interval of an icy-metaint header; 0 when the stream has no metadata or the value is
    // no number within bounds, and the stream is then read as sound only.
    static qint64 metaInterval(QByteArrayView headerValue);

    explicit IcyReader(qint64 metaInterval);

    // Gives the sound bytes of the piece to sound, and each metadata block it completes, with
    // its padding taken off, to metadata, in the order of the stream: a title belongs to the
    // sound after its block. A block of length 0 ("no change") makes no call.
    void read(QByteArrayView bytes, const std::function<void(QByteArrayView)> &sound,
              const std::function<void(const QByteArray &)> &metadata);

    // The StreamTitle of a metadata block as sent, when it has one. The value ends at the
    // first "';" that ends the block or is followed by the next key, since titles may hold
    // both characters; a value without its closing quote runs to the end of the block.
    static std::optional<QByteArray> streamTitle(QByteArrayView metadata);
    // A title as the status line shows it: UTF-8 when valid, else Windows-1252, with control
    // characters made blanks.
    static QString titleText(QByteArrayView title);

private:
    const qint64 m_interval;
    qint64 m_soundLeft;     // before the next length byte
    qint64 m_metadataLeft = 0;  // of the block being read
    QByteArray m_metadata;
};
