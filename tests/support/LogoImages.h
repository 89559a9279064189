#pragma once

#include <QByteArray>
#include <QColor>

// Logo files as servers send them, good and bad, made on the spot for the logo tests and
// benchmarks.
namespace LogoImages {

QByteArray encoded(const char *format, int width, int height, QColor colour = Qt::darkCyan);
QByteArray png(int width, int height, QColor colour = Qt::darkCyan);
QByteArray svg(int width, int height);
// A small PNG whose header claims width x height pixels (the checksums made to match).
QByteArray pngClaiming(int width, int height);
// The first half of a PNG: its header and part of its pixels.
QByteArray truncatedPng();
QByteArray htmlPage();

} // namespace LogoImages
