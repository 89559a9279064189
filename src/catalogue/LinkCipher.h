#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The AES key and initialisation vector of the link cipher. The bytes live in the object
// and are wiped when it goes out of scope, so a codec call holds them only while it runs.
class LinkCipherKey
{
public:
    static constexpr int BlockLength = 16;
    static constexpr int MaxKeyLength = 32;

    // The key is taken from keyMaterial: its length follows the length of the material
    // (KeyLengthFor) and its bytes are the material's first ones, zero-extended. The IV is
    // the first 16 bytes of ivMaterial, zero-extended. Given the link passphrase as both,
    // this is the key and IV that the passphrase zero-extended to multiples of 32 and of
    // 16 yields; given a 16-, 24- or 32-byte key and a 16-byte IV, it is those.
    LinkCipherKey(QByteArrayView keyMaterial, QByteArrayView ivMaterial);
    ~LinkCipherKey();
    LinkCipherKey(const LinkCipherKey &) = delete;
    LinkCipherKey &operator=(const LinkCipherKey &) = delete;

    // 16 bytes (AES-128) for material of up to 16 bytes, 24 (AES-192) for 17 to 24,
    // 32 (AES-256) for longer.
    static int KeyLengthFor(qsizetype materialLength);

    QByteArrayView key() const { return QByteArrayView(m_key, m_keyLength); }
    QByteArrayView iv() const { return QByteArrayView(m_iv, BlockLength); }

private:
    char m_key[MaxKeyLength] = {};
    int m_keyLength;
    char m_iv[BlockLength] = {};
};

// AES-CBC encryption in place. data is a whole number of blocks; a tail would be left as
// it is.
void EncryptCbc(const LinkCipherKey &key, QByteArray &data);

// AES-CBC decryption in place of the whole blocks of data. A last partial block of r bytes
// is XORed with the first r bytes of the AES encryption of the chaining value at that
// point (the last whole ciphertext block, or the IV when data is shorter than a block),
// which undoes what a cipher that encrypts such a tail this way did.
void DecryptCbc(const LinkCipherKey &key, QByteArray &data);
