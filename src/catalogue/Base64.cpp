/*
 * Decodes Base64 four characters at a time through a lookup table built at compile time. It writes
 * into a buffer sized for full groups, then cuts the buffer to the bytes written.
 */
#include "Base64.h"

#include <array>

namespace {

constexpr char Fill = '=';

constexpr std::array<unsigned char, 256> makeSextetTable()
{
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<unsigned char, 256> table{};  // anything outside the alphabet is 0
    for (unsigned char value = 0; value < 64; ++value)
        table[static_cast<unsigned char>(alphabet[value])] = value;
    return table;
}

constexpr std::array<unsigned char, 256> SextetOf = makeSextetTable();

unsigned sextet(char c)
{
    return SextetOf[static_cast<unsigned char>(c)];
}

} // namespace

QByteArray DecodeBase64Groups(QByteArrayView text)
{
    const qsizetype groups = text.size() / 4;
    QByteArray bytes(groups * 3, Qt::Uninitialized);
    char *out = bytes.data();
    const char *in = text.data();
    for (qsizetype group = 0; group < groups; ++group, in += 4) {
        // Example: "TWE=" gives 19, 22, 4 and 0, so bits is 0x4D6100. That writes 0x4D and 0x61,
        // "Ma", and stops at the "=" in place four.
        const unsigned bits = sextet(in[0]) << 18 | sextet(in[1]) << 12 | sextet(in[2]) << 6 | sextet(in[3]);
        *out++ = char(bits >> 16);
        // A "=" in place three ends the group after one byte, whatever place four holds.
        if (in[2] == Fill)
            continue;
        *out++ = char(bits >> 8);
        if (in[3] == Fill)
            continue;
        *out++ = char(bits);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}
