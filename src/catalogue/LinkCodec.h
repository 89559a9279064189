#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The encoding of stream links in the catalogue: a byte-wise scramble, then AES in CBC mode
// with a key and IV derived from a built-in passphrase, then Base64. Stored form is
// EncryptLink(ScrambleLink(link)); a stored link decodes as ScrambleLink(DecryptLink(text)).
// Every function is stateless and accepts any input.

// s extended with zero bytes to the next multiple of n; an empty s becomes n zero bytes and
// a non-empty multiple of n stays as it is. A block length below 1 gives s back unchanged.
QByteArray PadToMultiple(QByteArrayView s, qsizetype n);

// Drops zero bytes, keeps carriage returns and XORs every other byte with 0x0D.
QByteArray ScrambleLink(QByteArrayView s);

// AES-CBC of s zero-extended to whole blocks, as Base64 text.
QByteArray EncryptLink(QByteArrayView s);

// Base64-decodes text and decrypts it; zero bytes of the padding are left in place. Text
// from another encoder may decode to a length that is not a whole number of blocks; see
// DecryptCbc for its last partial block, and DecodeBase64Groups for damaged text.
QByteArray DecryptLink(QByteArrayView text);

inline QByteArray EncodeLinkForStorage(QByteArrayView link)
{
    return EncryptLink(ScrambleLink(link));
}

inline QByteArray DecodeStoredLink(QByteArrayView stored)
{
    return ScrambleLink(DecryptLink(stored));
}
