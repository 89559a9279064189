/*
 * Recognises MPEG audio and ADTS frame headers in raw stream bytes, to confirm that a stream holds
 * the codec its content type names. Each header parser checks the sync bits and refuses reserved
 * fields. It then works out the frame's length, samples, rate and a signature of the bits that
 * stay fixed across a stream. findFrameStart accepts a header only when its length lands on a
 * second header with the same signature, and agreedDemuxer runs that search over at most
 * AgreementBytes.
 */
#include "AudioFrames.h"

#include <algorithm>
#include <array>

namespace AudioFrames {

namespace {

constexpr qsizetype MpegHeaderSize = 4;
constexpr qsizetype AdtsHeaderSize = 7;

// Read as unsigned so that shifts and masks see 0 to 255 rather than a sign-extended char.
quint8 byteAt(QByteArrayView data, qsizetype index)
{
    return quint8(data[index]);
}

// Kilobits per second by version (MPEG-1 or not), layer (I, II, III) and index 1 to 14.
constexpr std::array<std::array<int, 15>, 3> Mpeg1Bitrates = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
}};
constexpr std::array<std::array<int, 15>, 3> Mpeg2Bitrates = {{
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
constexpr std::array<int, 3> Mpeg1Rates = {44100, 48000, 32000};
constexpr std::array<int, 13> AdtsRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                           22050, 16000, 12000, 11025, 8000,  7350};

std::optional<Header> mpegHeader(QByteArrayView data)
{
    if (data.size() < MpegHeaderSize || byteAt(data, 0) != 0xFF || (byteAt(data, 1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (byteAt(data, 1) >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layerBits = (byteAt(data, 1) >> 1) & 3;  // 3: I, 2: II, 1: III, 0: reserved
    const int bitrateIndex = byteAt(data, 2) >> 4;
    const int rateIndex = (byteAt(data, 2) >> 2) & 3;
    // Refusing the reserved version, layer and rate and the bitrate indexes 0 and 15 keeps every
    // table index in range and the rate, a divisor below, non-zero.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const int layer = 4 - layerBits;
    const bool mpeg1 = version == 3;
    const int kilobits = (mpeg1 ? Mpeg1Bitrates : Mpeg2Bitrates)[size_t(layer - 1)][size_t(bitrateIndex)];
    // Rate index 0 gives 44100 for MPEG-1, 22050 for version 2 and 11025 for version 2.5.
    const int rate = Mpeg1Rates[size_t(rateIndex)] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int padding = (byteAt(data, 2) >> 1) & 1;
    Header header;
    header.sampleRate = rate;
    if (layer == 1) {
        header.length = (12 * kilobits * 1000 / rate + padding) * 4;
        header.samples = 384;
    } else {
        const int perFrame = layer == 3 && !mpeg1 ? 576 : 1152;
        // MPEG-1 layer III at 128 kbit/s and 44100 Hz: 144 x 128000 / 44100 = 417 bytes, rounded
        // down, or 418 with padding.
        header.length = perFrame / 8 * kilobits * 1000 / rate + padding;
        header.samples = perFrame;
    }
    // Sync, version, layer, rate and channel mode; not the protection bit, bitrate or padding.
    header.signature = quint32(byteAt(data, 1) & 0xFE) << 16 | quint32(byteAt(data, 2) & 0x0C) << 8
        | quint32(byteAt(data, 3) & 0xC0);
    return header;
}

std::optional<Header> adtsHeader(QByteArrayView data)
{
    // The mask checks the twelve sync bits and a zero layer field, and ignores the version and
    // protection bits.
    if (data.size() < AdtsHeaderSize || byteAt(data, 0) != 0xFF || (byteAt(data, 1) & 0xF6) != 0xF0)
        return std::nullopt;
    const int rateIndex = (byteAt(data, 2) >> 2) & 0xF;
    if (rateIndex >= int(AdtsRates.size()))
        return std::nullopt;
    const bool crc = (byteAt(data, 1) & 1) == 0;
    // The 13-bit length: the low 2 bits of byte 3, all of byte 4, the top 3 bits of byte 5.
    const qsizetype length = qsizetype(byteAt(data, 3) & 3) << 11 | qsizetype(byteAt(data, 4)) << 3
        | byteAt(data, 5) >> 5;
    const int blocks = (byteAt(data, 6) & 3) + 1;
    // Refusing a length below the header and its CRCs keeps every length at least 7, so the next
    // frame looked for always lies past the current one.
    if (length < AdtsHeaderSize + (crc ? 2 * blocks : 0))
        return std::nullopt;
    Header header;
    header.length = length;
    header.sampleRate = AdtsRates[size_t(rateIndex)];
    header.samples = 1024 * blocks;
    // Version, profile, rate and channels; not the protection or private bits.
    header.signature = quint32(byteAt(data, 1) & 0xF8) << 16 | quint32(byteAt(data, 2) & 0xFD) << 8
        | quint32(byteAt(data, 3) & 0xC0);
    return header;
}

} // namespace

Kind kindOfContentType(QByteArrayView contentType)
{
    const qsizetype end = contentType.indexOf(';');
    // "Audio/MPEG; charset=x" compares as "audio/mpeg".
    const QByteArray type = (end < 0 ? contentType : contentType.first(end)).trimmed().toByteArray().toLower();
    static const QByteArray mpeg[] = {"audio/mpeg",  "audio/mp3",   "audio/mpeg3",
                                      "audio/x-mpeg", "audio/x-mp3", "audio/mpg"};
    static const QByteArray adts[] = {"audio/aac", "audio/aacp", "audio/x-aac", "audio/x-aacp"};
    if (std::find(std::begin(mpeg), std::end(mpeg), type) != std::end(mpeg))
        return Kind::MpegAudio;
    if (std::find(std::begin(adts), std::end(adts), type) != std::end(adts))
        return Kind::Adts;
    return Kind::Unknown;
}

QByteArray demuxerName(Kind kind)
{
    switch (kind) {
    case Kind::MpegAudio:
        return "mp3";
    case Kind::Adts:
        return "aac";
    case Kind::Unknown:
        break;
    }
    return {};
}

qsizetype headerSize(Kind kind)
{
    switch (kind) {
    case Kind::MpegAudio:
        return MpegHeaderSize;
    case Kind::Adts:
        return AdtsHeaderSize;
    case Kind::Unknown:
        break;
    }
    return 0;
}

std::optional<Header> headerAt(Kind kind, QByteArrayView data)
{
    switch (kind) {
    case Kind::MpegAudio:
        return mpegHeader(data);
    case Kind::Adts:
        return adtsHeader(data);
    case Kind::Unknown:
        break;
    }
    return std::nullopt;
}

Search findFrameStart(Kind kind, QByteArrayView data)
{
    if (kind == Kind::Unknown)
        return {};
    const qsizetype headerBytes = headerSize(kind);
    // A header whose next frame is not here yet may be a false sync claiming a long frame:
    // the offsets after it are looked at all the same, and the first pair found answers.
    qsizetype firstUnconfirmed = -1;
    // Every offset is tried, since a false sync may sit inside another frame's bytes.
    for (qsizetype offset = 0; offset + headerBytes <= data.size(); ++offset) {
        const std::optional<Header> first = headerAt(kind, data.sliced(offset));
        if (!first)
            continue;
        const qsizetype next = offset + first->length;
        // Also true when the length runs past the end and the difference is negative, so no slice
        // goes out of range.
        if (data.size() - next < headerBytes) {
            if (firstUnconfirmed < 0)
                firstUnconfirmed = offset;
            continue;
        }
        const std::optional<Header> second = headerAt(kind, data.sliced(next));
        if (second && second->signature == first->signature)
            return {Search::Result::Found, offset};
    }
    // NeedMore even when no header was seen at all; only an Unknown kind gives None.
    return {Search::Result::NeedMore, firstUnconfirmed};
}

std::optional<QByteArray> agreedDemuxer(QByteArrayView contentType, QByteArrayView firstSound)
{
    const Kind kind = kindOfContentType(contentType);
    if (kind == Kind::Unknown)
        return QByteArray();
    // Only the first AgreementBytes count, so a pair found later does not make the stream agree.
    const QByteArrayView looked = firstSound.first(qMin(firstSound.size(), AgreementBytes));
    const Search search = findFrameStart(kind, looked);
    if (search.result == Search::Result::Found)
        return demuxerName(kind);
    // With all AgreementBytes seen and no pair, more sound cannot change the answer; with fewer,
    // it stays open.
    if (firstSound.size() >= AgreementBytes)
        return QByteArray();
    return std::nullopt;
}

} // namespace AudioFrames
