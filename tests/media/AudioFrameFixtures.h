#pragma once

#include <QByteArray>

// Small MP3 and ADTS streams for the tests of frame starts: frames of the right headers whose
// data is a fill byte, so that where a stream was cut shows in the bytes.

// An MPEG-1 layer III frame of 128 kbit/s at 44.1 kHz, 417 bytes (418 with padding).
inline QByteArray mp3Frame(bool padded = false, char fill = 0)
{
    QByteArray frame("\xFF\xFB\x90\x44", 4);
    if (padded)
        frame[2] = char(0x92);
    frame.append(QByteArray((padded ? 418 : 417) - 4, fill));
    return frame;
}

// An AAC LC frame in ADTS, stereo at 44.1 kHz, whose header tells the given length.
inline QByteArray adtsFrame(int length = 371, char fill = 0)
{
    QByteArray frame(qMax(length, 7), fill);
    frame[0] = char(0xFF);
    frame[1] = char(0xF1);
    frame[2] = char(0x50);
    frame[3] = char(0x80 | ((length >> 11) & 3));
    frame[4] = char((length >> 3) & 0xFF);
    frame[5] = char(((length & 7) << 5) | 0x1F);
    frame[6] = char(0xFC);
    return frame;
}

inline QByteArray repeated(const QByteArray &frame, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += frame;
    return bytes;
}
