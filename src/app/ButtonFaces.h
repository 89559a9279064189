#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the player window's buttons, drawn by the program itself. Each face comes
// in a normal and a pressed form of the same size; the pressed one is darker and shifted by
// a pixel, as if pushed in.
enum class Face { Play, Stop, Next, Prev, SoundOn, SoundOff };

QPixmap ButtonFace(Face face, bool pressed);
QIcon FullScreenIcon();
QIcon ApplicationIcon();
