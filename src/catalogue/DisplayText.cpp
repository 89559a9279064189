#include "DisplayText.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Shown for a byte that is no character of Windows-1252.
constexpr char16_t Unassigned = 0xFFFD;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. Its five unassigned places (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) show as the replacement character: as the C1 controls of the same value
// they would be invisible or break a line, and an exported name (UTF-8) would come back from
// an import with spaces there, another name. The replacement character survives the trip.
constexpr char16_t Cp1252High[32] = {
    0x20AC, Unassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, Unassigned, 0x017D, Unassigned,
    Unassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, Unassigned, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

} // namespace

QString DisplayText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

std::optional<QByteArray> EncodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            bytes.append(char(unit));
            continue;
        }
        const char16_t *place = std::find(std::begin(Cp1252High), std::end(Cp1252High), unit);
        if (place == std::end(Cp1252High) || unit == Unassigned)
            return std::nullopt;
        bytes.append(char(0x80 + (place - std::begin(Cp1252High))));
    }
    return bytes;
}
