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

// The text with each control character a space, and the blanks at either end gone.
QByteArray withControlsBlanked(QByteArrayView text)
{
    // In Windows-1252 text the bytes 0x80 to 0x9F are letters and signs, not controls.
    const bool utf8 = QUtf8StringView(text.data(), text.size()).isValidUtf8();
    QByteArray blanked;
    blanked.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype unicodeBreak = utf8 ? unicodeBreakLength(text.sliced(i)) : 0;
        blanked.append(unicodeBreak > 0 || isControl(text[i]) ? ' ' : text[i]);
        i += qMax<qsizetype>(unicodeBreak, 1);
    }
    return blanked.trimmed();
}

} // namespace

QByteArray CleanStationName(QByteArrayView name, QByteArrayView link)
{
    const QByteArray cleaned = withControlsBlanked(name);
    if (!cleaned.isEmpty())
        return cleaned;
    const QByteArray host = LinkHost(link);
    return host.isEmpty() ? withControlsBlanked(link) : host;
}

QByteArray LinkHost(QByteArrayView link)
{
    return QUrl::fromEncoded(link.toByteArray(), QUrl::TolerantMode).host().toUtf8();
}
