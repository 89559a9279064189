/*
 * Builds WAV data by hand. waveHeader writes a RIFF header for 16-bit mono PCM at ToneSampleRate,
 * with a LIST INFO title chunk from infoChunk when a title is given. tonePcm makes the samples and
 * toneWave joins the two. The endless helpers pair a header carrying the all-ones size with one
 * second of tone, which a loopback server repeats.
 */
#include "WaveTone.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

void appendLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

QByteArray infoChunk(const QByteArray &title)
{
    if (title.isEmpty())
        return {};
    // The title is stored zero-terminated and padded to an even length, as RIFF chunks need: "Hi"
    // becomes 3 bytes plus one pad byte, 4 in all.
    QByteArray name = title + '\0';
    if (name.size() % 2)
        name += '\0';
    QByteArray chunk = "LIST";
    // The LIST size counts "INFO" (4), the INAM chunk header (8) and the padded name: 4 + 8 + 4 =
    // 16 for "Hi".
    appendLe32(chunk, quint32(4 + 8 + name.size()));
    chunk += "INFOINAM";
    appendLe32(chunk, quint32(name.size()));
    return chunk + name;
}

} // namespace

QByteArray waveHeader(quint32 dataBytes, const QByteArray &title)
{
    const QByteArray info = infoChunk(title);
    // The all-ones size marks an endless stream; the RIFF size then stays all ones too, rather
    // than having the other sizes added to it.
    const bool endless = dataBytes == 0xFFFFFFFFu;
    QByteArray header = "RIFF";
    // Otherwise the RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk
    // (8 + 16 = 24), the info chunk, the data chunk header (8) and the data. With no title and
    // 44100 data bytes that is 44136.
    appendLe32(header, endless ? 0xFFFFFFFFu : quint32(4 + 24 + info.size() + 8 + dataBytes));
    header += "WAVEfmt ";
    appendLe32(header, 16);
    appendLe16(header, 1);  // PCM
    appendLe16(header, 1);  // mono
    appendLe32(header, ToneSampleRate);
    appendLe32(header, ToneBytesPerSecond);
    appendLe16(header, 2);   // bytes per frame
    appendLe16(header, 16);  // bits per sample
    header += info;
    header += "data";
    appendLe32(header, dataBytes);
    return header;
}

QByteArray tonePcm(double seconds)
{
    // Whole samples only: 1.5 seconds gives 33075 samples, 66150 bytes.
    const int samples = int(seconds * ToneSampleRate);
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // A 441 Hz sine at amplitude 8000, well inside the signed 16-bit range, with each sample
        // written little-endian.
        const double value = 8000 * std::sin(2 * std::numbers::pi * 441 * i / ToneSampleRate);
        appendLe16(pcm, quint16(qint16(value)));
    }
    return pcm;
}

QByteArray toneWave(double seconds, const QByteArray &title)
{
    const QByteArray pcm = tonePcm(seconds);
    return waveHeader(quint32(pcm.size()), title) + pcm;
}

LoopbackHttpServer::Reply EndlessToneReply(int bytesPerSecond)
{
    LoopbackHttpServer::Reply live;
    live.mode = LoopbackHttpServer::Mode::Endless;
    live.contentType = "audio/wav";
    live.body = waveHeader(0xFFFFFFFFu);
    // One second of tone, which the server sends again and again after the header.
    live.loopBody = tonePcm(1);
    live.bytesPerSecond = bytesPerSecond;
    return live;
}

std::unique_ptr<LoopbackStreamServer> EndlessToneStation(const LoopbackStreamServer::Icy &icy)
{
    auto station = std::make_unique<LoopbackStreamServer>("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1),
                                                          ToneBytesPerSecond);
    station->setIcy(icy);
    return station;
}
