#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The media the test stream server sends, made by the ffmpeg command line at start so that
// nothing binary is kept with the sources: a sine tone as a 128 kbit/s MP3 that loops without
// a seam, and a test picture with tone cut into two-second MPEG-TS segments for HLS.
struct TestMedia {
    QByteArray mp3;  // bare MP3 frames: no ID3 tag, no Xing header
    QMap<int, QByteArray> tones;  // the same at other frequencies (Hz), one per station
    QList<QByteArray> hlsSegments;
    double hlsSegmentSeconds = 0;
};

constexpr int Mp3BytesPerSecond = 128'000 / 8;

constexpr int ToneHertz = 440;

// Makes the media in workDirectory, with a tone of each of the other frequencies; on failure
// errorText says why and the result is empty.
TestMedia MakeTestMedia(const QString &workDirectory, const QList<int> &otherTones, QString &errorText);
