#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The media the test stream server sends, made by the ffmpeg command line at start so that
// nothing binary is kept with the sources: a sine tone as a 128 kbit/s MP3 that loops without
// a seam, and a test picture with tone cut into two-second MPEG-TS segments for HLS.
struct TestMedia {
    QByteArray mp3;  // bare MP3 frames: no ID3 tag, no Xing header
    QList<QByteArray> hlsSegments;
    double hlsSegmentSeconds = 0;
};

constexpr int Mp3BytesPerSecond = 128'000 / 8;

// Makes the media in workDirectory; on failure errorText says why and the result is empty.
TestMedia MakeTestMedia(const QString &workDirectory, QString &errorText);
