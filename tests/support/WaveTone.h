#pragma once

#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"

#include <QByteArray>

#include <memory>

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

// A radio station on 127.0.0.1 whose threads stream on while a test waits: a WAV header
// announcing no end, then the tone again and again at its playing rate, answered as a radio
// server answers with the given headers and metadata.
std::unique_ptr<LoopbackStreamServer> EndlessToneStation(const LoopbackStreamServer::Icy &icy);
