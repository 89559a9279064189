#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class MpvEngine;

// A station whose tone changes every second, so that the moment of its stream that is heard
// can be told from the sound: second k of the stream sounds at SteppedToneHz(k % SteppedToneSteps).
inline constexpr int SteppedToneSteps = 20;
inline constexpr int SteppedToneMp3BytesPerSecond = 16000;  // 128 kbit/s

int SteppedToneHz(int step);

// The source of the tone for ffmpeg's lavfi.
QString SteppedToneSource();

// That many seconds of the tone as a station's MP3 encoder sends it (128 kbit/s, 44.1 kHz,
// no header frame); empty when ffmpeg could not make it.
QByteArray SteppedToneMp3(int seconds);

// How far apart two steps are: from one to the other, forward, within one round of the steps
// (-SteppedToneSteps / 2 to SteppedToneSteps / 2).
int StepsBetween(int from, int to);

// What an engine decodes, as the listener hears it: listenForSteps puts a meter in the
// engine's audio chain (before its first play); heardStep reads the step of the tone heard
// once two readings a twentieth of a second apart agree, or -1 when none is heard within the
// time.
void ListenForSteps(MpvEngine &engine);
int HeardStep(const MpvEngine &engine, int timeoutMs = 3000);
