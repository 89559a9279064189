#include "LinkCodec.h"

#include "Base64.h"
#include "LinkCipher.h"

#include <algorithm>

namespace {

constexpr char ScrambleMask = 0x0D;
constexpr char CarriageReturn = '\r';

// The key and the IV come from this text; changing it changes every encoded link, and the
// key length follows its length.
constexpr char LinkPassphraseText[] = "Why read the mill ledger?Go away then?Own list is best!";
constexpr QByteArrayView LinkPassphrase(LinkPassphraseText, sizeof LinkPassphraseText - 1);

} // namespace

QByteArray PadToMultiple(QByteArrayView s, qsizetype n)
{
    // No block length below 1 exists; such a call gets its input back rather than a
    // division by zero.
    if (n <= 0 || (!s.isEmpty() && s.size() % n == 0))
        return s.toByteArray();
    QByteArray padded(n * (s.size() / n + 1), '\0');
    std::copy_n(s.data(), s.size(), padded.data());
    return padded;
}

QByteArray ScrambleLink(QByteArrayView s)
{
    QByteArray scrambled(s.size(), Qt::Uninitialized);
    char *out = scrambled.data();
    for (const char c : s) {
        if (c == '\0')
            continue;
        *out++ = c == CarriageReturn ? c : char(c ^ ScrambleMask);
    }
    scrambled.truncate(out - scrambled.constData());
    return scrambled;
}

QByteArray EncryptLink(QByteArrayView s)
{
    const LinkCipherKey key(LinkPassphrase, LinkPassphrase);
    QByteArray buffer = PadToMultiple(s, LinkCipherKey::BlockLength);
    EncryptCbc(key, buffer);
    return buffer.toBase64();
}

QByteArray DecryptLink(QByteArrayView text)
{
    QByteArray data = DecodeBase64Groups(text);
    if (data.isEmpty())
        return data;
    const LinkCipherKey key(LinkPassphrase, LinkPassphrase);
    DecryptCbc(key, data);
    return data;
}
