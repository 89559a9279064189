/*
 * Makes image bytes for logo tests: solid images through Qt's image writers, a small SVG, a PNG
 * whose header claims another size than its pixels, a PNG cut in half and an HTML page.
 */
#include "LogoImages.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

// PNG's chunk checksum (the CRC-32 of ISO 3309), bit by bit: only a few bytes are summed.
quint32 pngCrc(const char *data, int size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

namespace LogoImages {

QByteArray encoded(const char *format, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If Qt has no writer for the format, save fails and the bytes stay empty.
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(int width, int height, QColor colour)
{
    return encoded("PNG", width, height, colour);
}

QByteArray svg(int width, int height)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"")
        + QByteArray::number(width) + "\" height=\"" + QByteArray::number(height)
        + "\"><rect width=\"100%\" height=\"100%\" fill=\"#2080c0\"/></svg>\n";
}

QByteArray pngClaiming(int width, int height)
{
    QByteArray bytes = png(4, 4);
    // The IHDR chunk follows the 8-byte signature: length, type, then width and height.
    constexpr int Header = 8 + 4;
    // Width lands at byte 16 and height at byte 20; the CRC covers the chunk type and its 13 data
    // bytes, 17 bytes from byte 12, and is rewritten at byte 29 so the header still checks out.
    qToBigEndian<quint32>(quint32(width), bytes.data() + Header + 4);
    qToBigEndian<quint32>(quint32(height), bytes.data() + Header + 8);
    const quint32 crc = pngCrc(bytes.constData() + Header, 4 + 13);
    qToBigEndian<quint32>(crc, bytes.data() + Header + 4 + 13);
    return bytes;
}

QByteArray truncatedPng()
{
    QImage image(200, 200, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    // Random pixels leave the compressor little to shrink, so halving the file cuts it inside the
    // image data.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random->generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.left(bytes.size() / 2);
}

QByteArray htmlPage()
{
    // An HTML page, not an image, though it holds an svg element.
    return QByteArrayLiteral("<!DOCTYPE html>\n<html><head><title>Radio</title></head><body><svg width=\"10\"></svg>"
                             "<p>Not found</p></body></html>\n");
}

} // namespace LogoImages
