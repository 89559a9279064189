#include "LogoFormat.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

QByteArrayView withoutLeadingSpace(QByteArrayView bytes)
{
    static constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
    if (startsWith(bytes, ByteOrderMark))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    return bytes.sliced(i);
}

bool containsCaseless(QByteArrayView bytes, QByteArrayView word)
{
    for (qsizetype i = 0; i + word.size() <= bytes.size(); ++i) {
        qsizetype j = 0;
        while (j < word.size() && std::tolower(static_cast<unsigned char>(bytes[i + j])) == word[j])
            ++j;
        if (j == word.size())
            return true;
    }
    return false;
}

// An SVG opens with an XML declaration, a comment or a doctype before its <svg> element; an
// HTML page also opens with markup, so the element itself has to be found, and early: a page
// that merely shows an inline SVG somewhere down its body is still a page.
bool isSvg(QByteArrayView bytes)
{
    QByteArrayView head = withoutLeadingSpace(bytes);
    head = head.first(std::min<qsizetype>(head.size(), 1024));
    if (!startsWith(head, "<"))
        return false;
    if (containsCaseless(head, "<html"))
        return false;
    return containsCaseless(head, "<svg");
}

} // namespace

LogoFormat SniffLogoFormat(QByteArrayView bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n"))
        return LogoFormat::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return LogoFormat::Jpeg;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return LogoFormat::Gif;
    if (startsWith(bytes, QByteArrayView("\x00\x00\x01\x00", 4)) && bytes.size() >= 6 && (bytes[4] != 0 || bytes[5] != 0))
        return LogoFormat::Ico;
    if (startsWith(bytes, "BM") && bytes.size() >= 26)
        return LogoFormat::Bmp;
    if (startsWith(bytes, "RIFF") && bytes.size() >= 12 && bytes.sliced(8, 4) == "WEBP")
        return LogoFormat::WebP;
    if (isSvg(bytes))
        return LogoFormat::Svg;
    return LogoFormat::Unknown;
}

const char *QtImageFormatName(LogoFormat format)
{
    switch (format) {
    case LogoFormat::Png: return "png";
    case LogoFormat::Jpeg: return "jpeg";
    case LogoFormat::Gif: return "gif";
    case LogoFormat::Ico: return "ico";
    case LogoFormat::Bmp: return "bmp";
    case LogoFormat::WebP: return "webp";
    case LogoFormat::Svg: return "svg";
    case LogoFormat::Unknown: break;
    }
    return nullptr;
}
