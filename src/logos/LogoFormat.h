#pragma once

#include <QByteArrayView>

// The image formats a logo may come in, told apart by their first bytes (an SVG by the markup
// before its root element): servers send logos under any name and content type, and many
// "logos" are web pages.
enum class LogoFormat { Unknown, Png, Jpeg, Gif, Ico, Bmp, WebP, Svg };

LogoFormat SniffLogoFormat(QByteArrayView bytes);

// Whether the format holds nothing but its own pixels: every known format but SVG, which may
// name other files.
bool IsPictureFormat(LogoFormat format);

// The name QImageReader knows the format by; nullptr for Unknown.
const char *QtImageFormatName(LogoFormat format);
