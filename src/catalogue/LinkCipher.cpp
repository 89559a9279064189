#include "LinkCipher.h"

#include <QtGlobal>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The six ciphers are fetched from the provider once per process: a fetch per call would
// add about half again to the time of decoding a link. Every call still sets up a context
// of its own, so nothing of one link's cipher state reaches the next.
class Ciphers
{
public:
    Ciphers()
        : m_cbc{fetch("AES-128-CBC"), fetch("AES-192-CBC"), fetch("AES-256-CBC")}
        , m_ecb{fetch("AES-128-ECB"), fetch("AES-192-ECB"), fetch("AES-256-ECB")}
    {
    }
    ~Ciphers()
    {
        for (EVP_CIPHER *cipher : m_cbc)
            EVP_CIPHER_free(cipher);
        for (EVP_CIPHER *cipher : m_ecb)
            EVP_CIPHER_free(cipher);
    }
    Ciphers(const Ciphers &) = delete;
    Ciphers &operator=(const Ciphers &) = delete;

    static const Ciphers &instance()
    {
        static const Ciphers ciphers;
        return ciphers;
    }

    const EVP_CIPHER *cbc(const LinkCipherKey &key) const { return m_cbc[index(key)]; }
    const EVP_CIPHER *ecb(const LinkCipherKey &key) const { return m_ecb[index(key)]; }

private:
    static EVP_CIPHER *fetch(const char *name)
    {
        EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
        if (!cipher)
            qFatal("The OpenSSL library offers no %s; links cannot be decoded.", name);
        return cipher;
    }
    static size_t index(const LinkCipherKey &key) { return size_t(key.key().size() - 16) / 8; }

    EVP_CIPHER *m_cbc[3];
    EVP_CIPHER *m_ecb[3];
};

// OpenSSL refuses these calls only when it is out of memory or broken. The codec has no
// way to report an error, and carrying on would hand out wrong links as if they were right.
void require(int result, const char *step)
{
    if (result != 1)
        qFatal("AES %s failed in the OpenSSL library.", step);
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char *unsignedBytes(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

CipherContext newContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        qFatal("No memory for an AES context.");
    return context;
}

// Sets the context up for one cipher, key and direction; the cipher adds and removes no
// fill bytes of its own. A null IV suits ECB, which has none.
void setUp(EVP_CIPHER_CTX *context, const EVP_CIPHER *cipher, const LinkCipherKey &key, const unsigned char *iv,
           int encrypt)
{
    require(EVP_CipherInit_ex2(context, cipher, unsignedBytes(key.key()), iv, encrypt, nullptr), "set-up");
    require(EVP_CIPHER_CTX_set_padding(context, 0), "set-up");
}

// Runs whole blocks through the context in place, in pieces the int-sized interface takes.
void transformInPlace(EVP_CIPHER_CTX *context, unsigned char *bytes, qsizetype length)
{
    constexpr qsizetype MaxPiece = (INT_MAX / LinkCipherKey::BlockLength) * LinkCipherKey::BlockLength;
    while (length > 0) {
        const int piece = int(std::min(length, MaxPiece));
        int written = 0;
        require(EVP_CipherUpdate(context, bytes, &written, bytes, piece), "block operation");
        bytes += piece;
        length -= piece;
    }
}

qsizetype wholeBlockLength(const QByteArray &data)
{
    return data.size() - data.size() % LinkCipherKey::BlockLength;
}

unsigned char *bytesOf(QByteArray &data)
{
    return reinterpret_cast<unsigned char *>(data.data());
}

} // namespace

LinkCipherKey::LinkCipherKey(QByteArrayView keyMaterial, QByteArrayView ivMaterial)
    : m_keyLength(KeyLengthFor(keyMaterial.size()))
{
    std::copy_n(keyMaterial.data(), std::min<qsizetype>(keyMaterial.size(), m_keyLength), m_key);
    std::copy_n(ivMaterial.data(), std::min<qsizetype>(ivMaterial.size(), BlockLength), m_iv);
}

LinkCipherKey::~LinkCipherKey()
{
    OPENSSL_cleanse(m_key, sizeof m_key);
    OPENSSL_cleanse(m_iv, sizeof m_iv);
}

int LinkCipherKey::KeyLengthFor(qsizetype materialLength)
{
    if (materialLength <= 16)
        return 16;
    if (materialLength <= 24)
        return 24;
    return 32;
}

void EncryptCbc(const LinkCipherKey &key, QByteArray &data)
{
    const CipherContext context = newContext();
    setUp(context.get(), Ciphers::instance().cbc(key), key, unsignedBytes(key.iv()), 1);
    transformInPlace(context.get(), bytesOf(data), wholeBlockLength(data));
}

void DecryptCbc(const LinkCipherKey &key, QByteArray &data)
{
    const Ciphers &ciphers = Ciphers::instance();
    const qsizetype whole = wholeBlockLength(data);
    const qsizetype tail = data.size() - whole;

    unsigned char chain[LinkCipherKey::BlockLength];
    const char *chainSource = whole > 0 ? data.constData() + whole - LinkCipherKey::BlockLength : key.iv().data();
    std::copy_n(chainSource, sizeof chain, chain);

    const CipherContext context = newContext();
    setUp(context.get(), ciphers.cbc(key), key, unsignedBytes(key.iv()), 0);
    transformInPlace(context.get(), bytesOf(data), whole);
    if (tail == 0)
        return;

    setUp(context.get(), ciphers.ecb(key), key, nullptr, 1);
    transformInPlace(context.get(), chain, sizeof chain);
    unsigned char *tailBytes = bytesOf(data) + whole;
    for (qsizetype i = 0; i < tail; ++i)
        tailBytes[i] ^= chain[i];
}
