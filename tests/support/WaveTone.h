#pragma once

#include "LoopbackHttpServer.h"

#include <QByteArray>

// Small WAV files made by the tests themselves: a RIFF header and 16-bit mono PCM of a tone.
constexpr int ToneSampleRate = 22050;
constexpr int ToneBytesPerSecond = ToneSampleRate * 2;

// A header for dataBytes of PCM; with a title it carries a LIST INFO chunk naming it.
// 0xFFFFFFFF bytes announce a stream without end.
QByteArray waveHeader(quint32 dataBytes, const QByteArray &title = {});
QByteArray tonePcm(double seconds);
QByteArray toneWave(double seconds, const QByteArray &title = {});

// A live radio station in miniature: a WAV header announcing no end, then the tone again and
// again, sent at the given rate.
LoopbackHttpServer::Reply EndlessToneReply(int bytesPerSecond);
