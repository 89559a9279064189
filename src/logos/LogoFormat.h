#pragma once

#include <QByteArrayView>

// The image formats a logo may come in, told apart by their first bytes: servers send logos
// under any name and content type, and many "logos" are web pages.
enum class LogoFormat { Unknown, Png, Jpeg, Gif, Ico, Bmp, WebP, Svg };

LogoFormat SniffLogoFormat(QByteArrayView bytes);

// The name QImageReader knows the format by; nullptr for Unknown.
const char *QtImageFormatName(LogoFormat format);
