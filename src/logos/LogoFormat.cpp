#include "LogoFormat.h"

#include <optional>

namespace {

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

QByteArrayView withoutLeadingSpace(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && isXmlSpace(bytes[i]))
        ++i;
    return bytes.sliced(i);
}

// The bytes after the first `end` at or past `from`, or nothing when there is none.
std::optional<QByteArrayView> after(QByteArrayView bytes, qsizetype from, QByteArrayView end)
{
    const qsizetype at = bytes.indexOf(end, from);
    if (at < 0)
        return std::nullopt;
    return bytes.sliced(at + end.size());
}

// Whether the element or declaration name at the start of bytes is svg, in any namespace
// prefix (the renderer reads names without their prefix).
bool namedSvg(QByteArrayView bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && !isXmlSpace(bytes[end]) && bytes[end] != '>' && bytes[end] != '/' && bytes[end] != '[')
        ++end;
    if (end == bytes.size())
        return false;
    const QByteArrayView name = bytes.first(end);
    return name == "svg" || name.endsWith(":svg");
}

// The bytes after a DOCTYPE declaration (bytes start at "<!DOCTYPE"). Its identifiers are
// quoted and its internal subset holds declarations and comments, each of which may hold a
// '>' that does not end it.
std::optional<QByteArrayView> afterDoctype(QByteArrayView bytes)
{
    char quote = 0;
    bool inSubset = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (inSubset && startsWith(bytes.sliced(i), "<!--")) {
            const qsizetype end = bytes.indexOf("-->", i + 4);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return bytes.sliced(i + 1);
        }
    }
    return std::nullopt;
}

// An SVG is an XML document whose root element is <svg> (with or without a namespace prefix):
// before it may come only a byte order mark, white space, the XML declaration and other
// processing instructions, comments and a DOCTYPE that names svg. Anything else first (an HTML
// DOCTYPE, <html>, <head>, <body>, a <div> that holds an inline SVG, text) makes it something
// else, whatever it holds further down; and an SVG stays one whatever its elements or comments
// hold.
bool isSvg(QByteArrayView bytes)
{
    static constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
    if (startsWith(bytes, ByteOrderMark))
        bytes = bytes.sliced(3);
    for (;;) {
        bytes = withoutLeadingSpace(bytes);
        std::optional<QByteArrayView> rest;
        if (startsWith(bytes, "<?"))
            rest = after(bytes, 2, "?>");
        else if (startsWith(bytes, "<!--"))
            rest = after(bytes, 4, "-->");
        else if (startsWith(bytes, "<!DOCTYPE") && namedSvg(withoutLeadingSpace(bytes.sliced(9))))
            rest = afterDoctype(bytes);
        else
            return startsWith(bytes, "<") && namedSvg(bytes.sliced(1));
        if (!rest)
            return false;
        bytes = *rest;
    }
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

bool IsPictureFormat(LogoFormat format)
{
    return format != LogoFormat::Unknown && format != LogoFormat::Svg;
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
