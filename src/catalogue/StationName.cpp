#include "StationName.h"

#include <QUrl>
#include <QUtf8StringView>

namespace {

bool isControl(char byte)
{
    return uchar(byte) < 0x20 || uchar(byte) == 0x7F;
}

// How many bytes at the start of text form a character that breaks or hides a line in UTF-8
// text: U+0080 to U+009F (NEL among them), U+2028 and U+2029; 0 for any other.
qsizetype unicodeBreakLength(QByteArrayView text)
{
    if (text.size() >= 2 && uchar(text[0]) == 0xC2 && uchar(text[1]) >= 0x80 && uchar(text[1]) <= 0x9F)
        return 2;
    if (text.size() >= 3 && uchar(text[0]) == 0xE2 && uchar(text[1]) == 0x80
        && (uchar(text[2]) == 0xA8 || uchar(text[2]) == 0xA9))
        return 3;
    return 0;
}

bool isValidUtf8(QByteArrayView text)
{
    return QUtf8StringView(text.data(), text.size()).isValidUtf8();
}

} // namespace

QByteArray CleanStationName(QByteArrayView name, QByteArrayView link)
{
    // In Windows-1252 text the bytes 0x80 to 0x9F are letters and signs, not controls.
    const bool utf8 = isValidUtf8(name);
    QByteArray cleaned;
    cleaned.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype unicodeBreak = utf8 ? unicodeBreakLength(name.sliced(i)) : 0;
        if (unicodeBreak > 0) {
            cleaned.append(' ');
            i += unicodeBreak;
        } else {
            cleaned.append(isControl(name[i]) ? ' ' : name[i]);
            ++i;
        }
    }
    cleaned = cleaned.trimmed();
    if (!cleaned.isEmpty())
        return cleaned;
    const QByteArray host = LinkHost(link);
    if (!host.isEmpty())
        return host;
    QByteArray bare = link.toByteArray();
    for (char &byte : bare) {
        if (isControl(byte))
            byte = ' ';
    }
    return bare.trimmed();
}

QByteArray LinkHost(QByteArrayView link)
{
    return QUrl::fromEncoded(link.toByteArray(), QUrl::TolerantMode).host(QUrl::FullyEncoded).toUtf8();
}
