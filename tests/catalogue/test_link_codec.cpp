/*
 * Tests the link codec layer by layer and then as one store-and-load path. The layers are a
 * per-byte scramble that drops zero bytes, zero padding to a block multiple, a forgiving Base64
 * group decoder, key and IV derivation from a passphrase, and AES-CBC. Outside references carry
 * the weight: NIST vectors check the cipher, and the openssl command line, run through QProcess,
 * checks the whole encoding and the rule for a tail shorter than a block. A test that needs
 * openssl fails with its error text, or a note that it is absent, and is not skipped. Random rows
 * use fixed seeds, so every run checks the same data.
 */
#include "Base64.h"
#include "LinkCipher.h"
#include "LinkCodec.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

namespace {

// What the codec must match, stated here on its own: the key is the first 32 bytes of the
// passphrase (it is longer than 24 bytes, so AES-256) and the IV its first 16 bytes.
const QByteArray Passphrase("Why read the mill ledger?Go away then?Own list is best!");
// Hex because openssl enc takes -K and -iv as hex digits; the passphrase is 55 bytes, so both are
// plain prefixes and need no zero padding.
const QString KeyHex = QString::fromLatin1(Passphrase.left(32).toHex());
const QString IvHex = QString::fromLatin1(Passphrase.left(16).toHex());

// ok is true only when openssl was found and exited normally with code 0 within the wait; errors
// then carries stderr, or the not-installed note, for QVERIFY2 to print.
struct ProcessResult {
    bool ok = false;
    QByteArray output;
    QByteArray errors;
};

// Runs the openssl command line, which encrypts on its own, apart from our code.
ProcessResult runOpenssl(const QStringList &arguments, const QByteArray &input)
{
    ProcessResult result;
    // findExecutable searches the PATH; an empty result returns at once with ok still false.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) {
        result.errors = "the openssl command is not installed";
        return result;
    }
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Closing the write channel tells openssl its input has ended; without it enc would keep
    // waiting for data until the 60 second wait runs out.
    process.closeWriteChannel();
    // A timeout, a crash and a nonzero exit code all count as failure; stdout and stderr are still
    // collected afterwards whatever the outcome.
    result.ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

// Raw AES-256-CBC with -nopad, so the input must already be whole 16-byte blocks; callers get that
// from PadToMultiple or by cutting to whole blocks.
ProcessResult opensslCbc(const QByteArray &wholeBlocks, bool decrypt)
{
    QStringList arguments{"enc", "-aes-256-cbc", "-nopad", "-K", KeyHex, "-iv", IvHex};
    if (decrypt)
        arguments << "-d";
    return runOpenssl(arguments, wholeBlocks);
}

// ECB on a single block with no IV gives the bare AES encryption of that block, which is the
// keystream the decryption tests XOR onto a short tail.
ProcessResult opensslEncryptBlock(const QByteArray &block)
{
    return runOpenssl({"enc", "-aes-256-ecb", "-nopad", "-K", KeyHex}, block);
}

// Each byte is drawn from lowest to 255 inclusive, since bounded excludes its upper limit. Links
// use lowest 1 because the scramble drops zero bytes and they could not round-trip; ciphertext
// rows use 0.
QByteArray randomBytes(QRandomGenerator &random, qsizetype length, int lowest)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(lowest, 256));
    return bytes;
}

QByteArray fromHex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows that the slot of the same
// name reads with QFETCH.
class TestLinkCodec : public QObject
{
    Q_OBJECT

private slots:
    void scramble_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // The rows fix the mapping byte by byte: 'a' becomes 'l' and 'b' becomes 'o' wherever they
        // stand, a carriage return maps to itself, and a zero byte is removed, so output can be
        // shorter than input.
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("lon");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("carriage return kept") << QByteArray("a\rb") << QByteArray("l\ro");
        QTest::newRow("zero in the middle dropped") << QByteArray("a\0b", 3) << QByteArray("lo");
        QTest::newRow("zeros at the end dropped") << QByteArray("a\0\0\0", 4) << QByteArray("l");
        QTest::newRow("only zeros") << QByteArray(16, '\0') << QByteArray();
        QTest::newRow("line feed") << QByteArray("\n") << QByteArray("\x07");
        QTest::newRow("high bytes") << QByteArray("\xff\x80") << QByteArray("\xf2\x8d");
    }

    void scramble()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(ScrambleLink(input), expected);
    }

    // All 255 nonzero bytes scramble to nonzero bytes, and scrambling twice gives the input back,
    // so on zero-free data the scramble is its own inverse.
    void scrambleUndoesItselfForEveryByteButZero()
    {
        QByteArray allBytes;
        for (int byte = 1; byte < 256; ++byte)
            allBytes.append(char(byte));
        QVERIFY(!ScrambleLink(allBytes).contains('\0'));
        QCOMPARE(ScrambleLink(ScrambleLink(allBytes)), allBytes);
    }

    void padToMultiple_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("blockLength");
        QTest::addColumn<QByteArray>("expected");

        // Even empty input gets one full block of zeros, while an input already a multiple is left
        // alone; for example 55 bytes with block length 32 gain 9 zeros to reach 64.
        QTest::newRow("empty") << QByteArray() << 16 << QByteArray(16, '\0');
        QTest::newRow("16 bytes stay") << QByteArray(16, 'x') << 16 << QByteArray(16, 'x');
        QTest::newRow("17 bytes") << QByteArray(17, 'x') << 16 << QByteArray(17, 'x') + QByteArray(15, '\0');
        QTest::newRow("1 byte") << QByteArray("x") << 16 << QByteArray("x") + QByteArray(15, '\0');
        QTest::newRow("55 bytes to 64") << QByteArray(55, 'p') << 32 << QByteArray(55, 'p') + QByteArray(9, '\0');
        QTest::newRow("block length 1") << QByteArray("abc") << 1 << QByteArray("abc");
        QTest::newRow("empty, block length 1") << QByteArray() << 1 << QByteArray(1, '\0');
        // Zero bytes already in the input count as data; only the missing tail is filled, so "a\0"
        // padded to 4 is 'a' and three zeros.
        QTest::newRow("zero bytes in the input kept") << QByteArray("a\0", 2) << 4 << QByteArray(4, '\0').replace(0, 1, "a");
        // There is no block length below 1; the input comes back as it is.
        QTest::newRow("block length 0") << QByteArray("abc") << 0 << QByteArray("abc");
        // A negative block length is handled like 0, and the input comes back unchanged.
        QTest::newRow("negative block length") << QByteArray("abc") << -16 << QByteArray("abc");
    }

    void padToMultiple()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, blockLength);
        QFETCH(QByteArray, expected);
        QCOMPARE(PadToMultiple(input, blockLength), expected);
    }

    void base64Decoding_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("three bytes") << QByteArray("QUJD") << QByteArray("ABC");
        QTest::newRow("two bytes") << QByteArray("QUI=") << QByteArray("AB");
        QTest::newRow("one byte") << QByteArray("QQ==") << QByteArray("A");
        // With no "=" anywhere the group is full, so "QUI9" gives three bytes.
        QTest::newRow("third fill alone gives one byte") << QByteArray("QUI9") << QByteArray("AB=");
        // "=" in the third place ends the group at one byte, whatever the fourth character holds.
        QTest::newRow("fill in third place, not in fourth") << QByteArray("QQ=A") << QByteArray("A");
        // Text is read four characters at a time, so a padded group can be followed directly by
        // another group and decoding carries on.
        QTest::newRow("no gap after a short group") << QByteArray("QQ==QUJD") << QByteArray("AABC");
        QTest::newRow("short groups in the middle") << QByteArray("QUI=QQ==QUJD") << QByteArray("ABAABC");
        // Characters short of a full group are dropped: "QUJ" gives nothing, and "QUJDREV" gives
        // only the bytes of "QUJD".
        QTest::newRow("shorter than a group") << QByteArray("QUJ") << QByteArray();
        QTest::newRow("one character left over") << QByteArray("QUJDR") << QByteArray("ABC");
        QTest::newRow("three characters left over") << QByteArray("QUJDREV") << QByteArray("ABC");
        QTest::newRow("every sextet") << QByteArray("+/+/") << QByteArray("\xfb\xff\xbf");
        // Chosen behaviour for damaged text: an unknown character and "=" in the first two
        // places count as 0 ("A"), and the group keeps its length.
        QTest::newRow("unknown character is 0") << QByteArray("Q!JD") << QByteArray::fromBase64("QAJD");
        QTest::newRow("line break is 0") << QByteArray("QU\nD") << QByteArray::fromBase64("QUAD");
        QTest::newRow("fill first is 0") << QByteArray("=UJD") << QByteArray::fromBase64("AUJD");
        QTest::newRow("fill second is 0") << QByteArray("Q=JD") << QByteArray::fromBase64("QAJD");
        // Traced: the first two "=" count as 0, and the third ends the group at one byte, so
        // "====" gives a single zero byte.
        QTest::newRow("all fill") << QByteArray("====") << QByteArray(1, '\0');
        QTest::newRow("zero byte is 0") << QByteArray("QU\0D", 4) << QByteArray::fromBase64("QUAD");
    }

    void base64Decoding()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(DecodeBase64Groups(text), expected);
    }

    void keyLengthFollowsPassphraseLength_data()
    {
        QTest::addColumn<int>("passphraseLength");
        QTest::addColumn<int>("keyLength");

        // Up to 16 bytes gives a 16-byte key, 17 to 24 gives 24, and anything longer gives 32, so
        // 0 gives 16 and 100 is held at 32.
        for (const auto &[length, key] : {std::pair{0, 16}, {1, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32},
                                          {32, 32}, {33, 32}, {55, 32}, {100, 32}})
            QTest::addRow("%d bytes", length) << length << key;
    }

    void keyLengthFollowsPassphraseLength()
    {
        QFETCH(int, passphraseLength);
        QFETCH(int, keyLength);
        QCOMPARE(LinkCipherKey::KeyLengthFor(passphraseLength), keyLength);

        // Doubling the 55-byte passphrase gives 110 bytes, enough to cut every length in the table
        // from real bytes.
        const QByteArray passphrase = Passphrase.repeated(2).left(passphraseLength);
        const LinkCipherKey key(passphrase, passphrase);
        // The key is the passphrase zero-padded and cut to the key length: 17 bytes pad to 32 and
        // the first 24 are kept, seven of them zeros. The IV follows the same rule with 16.
        QCOMPARE(key.key().toByteArray(), PadToMultiple(passphrase, 32).left(keyLength));
        QCOMPARE(key.iv().toByteArray(), PadToMultiple(passphrase, 16).left(16));
    }

    // NIST SP 800-38A, F.2.1 to F.2.6: CBC with the three key lengths.
    void cbcMatchesNistVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("ciphertext");

        QTest::newRow("AES-128") << fromHex("2b7e151628aed2a6abf7158809cf4f3c")
                                 << fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                            "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
        QTest::newRow("AES-192") << fromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b")
                                 << fromHex("4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                                            "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");
        QTest::newRow("AES-256") << fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4")
                                 << fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                            "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    }

    void cbcMatchesNistVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, ciphertext);
        const QByteArray plaintext = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                             "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
        // The NIST keys are already a valid AES length, so the derivation leaves them unchanged
        // and one key type covers all three sizes; the IV is the one the vectors specify.
        const LinkCipherKey cipherKey(key, fromHex("000102030405060708090a0b0c0d0e0f"));

        QByteArray data = plaintext;
        // EncryptCbc and DecryptCbc work in place on the four-block buffer; hex comparison makes a
        // mismatch readable in the test log.
        EncryptCbc(cipherKey, data);
        QCOMPARE(data.toHex(), ciphertext.toHex());
        DecryptCbc(cipherKey, data);
        QCOMPARE(data.toHex(), plaintext.toHex());
    }

    void encodingMatchesOpensslCommand_data()
    {
        QTest::addColumn<QByteArray>("link");

        QTest::newRow("empty link") << QByteArray();
        QTest::newRow("one byte") << QByteArray("h");
        QTest::newRow("15 bytes") << QByteArray("http://a.b/c.mp");
        QTest::newRow("16 bytes") << QByteArray("http://a.b/c.mp3");
        QTest::newRow("17 bytes") << QByteArray("http://a.b/cd.mp3");
        QTest::newRow("typical stream") << QByteArray("http://stream.example.org:8000/live/radio-one.mp3?type=.mp3");
        QTest::newRow("carriage returns") << QByteArray("http://a.example/\rlive\r");
        QTest::newRow("lone carriage return") << QByteArray("\r");
        QTest::newRow("line feed") << QByteArray("mms://a.example/\nlive");
        QTest::newRow("high bytes") << QByteArray("http://r\xe9seau.example/\xc3\xa9t\xc3\xa9");
        QTest::newRow("real media") << QByteArray("rtsp://media.example/live/stream.rm#fragment");
        QTest::newRow("3 KB") << QByteArray("http://long.example/?q=").append(QByteArray(3000, 'z'));

        // A fixed seed keeps the rows the same from run to run; every tenth row is 200 to 3999
        // bytes long and the others are under 200.
        QRandomGenerator random(20240611);
        for (int i = 0; i < 200; ++i) {
            const qsizetype length = i % 10 == 0 ? random.bounded(200, 4000) : random.bounded(0, 200);
            QTest::addRow("random %d (%lld bytes)", i, qlonglong(length)) << randomBytes(random, length, 1);
        }
    }

    void encodingMatchesOpensslCommand()
    {
        QFETCH(QByteArray, link);

        // The reference repeats the storage pipeline with openssl as the cipher: scramble,
        // zero-pad to 16, AES-256-CBC, then Base64. The 17-byte row, for example, pads to 32 bytes
        // and becomes 44 characters.
        const ProcessResult reference = opensslCbc(PadToMultiple(ScrambleLink(link), 16), false);
        QVERIFY2(reference.ok, reference.errors.constData());
        const QByteArray expected = reference.output.toBase64();

        QCOMPARE(EncodeLinkForStorage(link), expected);
        // Decoding the reference text must return the original link, so the test checks both
        // directions against openssl.
        QCOMPARE(DecodeStoredLink(expected), link);
    }

    // Text from another encoder may decode to a length that is not a whole number of blocks;
    // the whole blocks are CBC, the tail is XORed with the encryption of the chaining value.
    void decryptionOfPartialBlocks_data()
    {
        QTest::addColumn<QByteArray>("data");

        QRandomGenerator random(7);
        for (const int length : {1, 2, 3, 5, 11, 15, 16, 17, 20, 31, 32, 33, 47, 100, 1023})
            QTest::addRow("%d bytes", length) << randomBytes(random, length, 0);
    }

    void decryptionOfPartialBlocks()
    {
        QFETCH(QByteArray, data);

        // Size rounded down to whole blocks: 33 bytes give 32 whole bytes and a 1-byte tail, and
        // 11 bytes give none.
        const qsizetype whole = data.size() / 16 * 16;
        QByteArray expected;
        if (whole > 0) {
            const ProcessResult blocks = opensslCbc(data.left(whole), true);
            QVERIFY2(blocks.ok, blocks.errors.constData());
            expected = blocks.output;
        }
        if (whole < data.size()) {
            // The tail's chaining value is the last whole ciphertext block; when no whole block
            // exists it is the IV, the first 16 passphrase bytes.
            const QByteArray chain = whole > 0 ? data.mid(whole - 16, 16) : Passphrase.left(16);
            const ProcessResult keystream = opensslEncryptBlock(chain);
            QVERIFY2(keystream.ok, keystream.errors.constData());
            // Tail byte i is XORed with keystream byte i minus whole; the tail is under 16 bytes,
            // so it fits in the one encrypted block.
            for (qsizetype i = whole; i < data.size(); ++i)
                expected.append(char(data[i] ^ keystream.output[i - whole]));
        }

        // DecryptLink takes Base64 text, so the raw bytes are encoded first; its result is the
        // plain decryption, compared without unscrambling or removing zeros.
        QCOMPARE(DecryptLink(data.toBase64()).toHex(), expected.toHex());
    }

    void partialBlockRuleUndoesItself()
    {
        // Another encoder: CBC for the whole block, then the tail XORed with the encryption
        // of the last ciphertext block, which is what decoding applies to a tail.
        const QByteArray link("http://x.example/a");  // one block and a tail of two bytes
        // The first 16 bytes go through CBC; its single output block is also the last ciphertext
        // block for the 2-byte tail.
        QByteArray firstBlock = link.left(16);
        EncryptCbc(LinkCipherKey(Passphrase, Passphrase), firstBlock);
        // Decrypting the cipher block plus the plain tail XORs the tail with the encryption of
        // that block; mid(16) keeps only the changed tail.
        const QByteArray encryptedTail = DecryptLink((firstBlock + link.mid(16)).toBase64()).mid(16);
        // The same keystream XORed a second time restores the tail, so the whole text decrypts
        // back to the link.
        QCOMPARE(DecryptLink((firstBlock + encryptedTail).toBase64()), link);
    }

    void encodedLengthFollowsLinkLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("encodedLength");
        QTest::addColumn<QByteArray>("ending");

        // Zero to 16 bytes pad to one block, 24 Base64 characters ending "=="; 17 to 32 become 44
        // characters with "="; 33 to 48 become 64 with no fill. Even length 0 gives 24.
        for (int length = 0; length <= 48; ++length) {
            if (length <= 16)
                QTest::addRow("%d bytes", length) << length << 24 << QByteArray("==");
            else if (length <= 32)
                QTest::addRow("%d bytes", length) << length << 44 << QByteArray("=");
            else
                QTest::addRow("%d bytes", length) << length << 64 << QByteArray();
        }
    }

    void encodedLengthFollowsLinkLength()
    {
        QFETCH(int, length);
        QFETCH(int, encodedLength);
        QFETCH(QByteArray, ending);

        const QByteArray encoded = EncryptLink(QByteArray(length, 'a'));
        QCOMPARE(encoded.size(), encodedLength);
        QVERIFY(encoded.endsWith(ending));
        // Apart from the expected ending, no "=" may appear anywhere in the text.
        QVERIFY(!encoded.chopped(ending.size()).contains('='));
    }

    void everyLengthRoundTrips()
    {
        QRandomGenerator random(99);
        // Every length from 0 to 2100 is tried once with zero-free random bytes.
        for (int length = 0; length <= 2100; ++length) {
            const QByteArray link = randomBytes(random, length, 1);
            const QByteArray encoded = EncodeLinkForStorage(link);
            // Encoding is deterministic: the same link gives the same text each time.
            QCOMPARE(encoded, EncodeLinkForStorage(link));
            QCOMPARE(DecodeStoredLink(encoded), link);
            // Decryption alone exposes the inner layers: the scrambled link, zero-padded to whole
            // blocks.
            QCOMPARE(DecryptLink(encoded), PadToMultiple(ScrambleLink(link), 16));
        }
    }

    void zeroBytesOfALinkAreLost()
    {
        // The scramble drops zero bytes, so "ab\0c\0" comes back as "abc".
        QCOMPARE(DecodeStoredLink(EncodeLinkForStorage(QByteArray("ab\0c\0", 5))), QByteArray("abc"));
    }

    void emptyLinkIsOneBlockOfZeros()
    {
        // An empty link is stored as one block of zero bytes, and full decoding turns that back
        // into an empty link.
        QCOMPARE(DecryptLink(EncodeLinkForStorage({})), QByteArray(16, '\0'));
        QCOMPARE(DecodeStoredLink(EncodeLinkForStorage({})), QByteArray());
    }

    void decryptionOfShortOrEmptyText()
    {
        // Text under four characters has no whole group, so there is nothing to decrypt; "=="
        // alone decodes to empty.
        QCOMPARE(DecryptLink(""), QByteArray());
        QCOMPARE(DecryptLink("QUJ"), QByteArray());
        QCOMPARE(DecodeStoredLink("=="), QByteArray());
    }

    void charactersBeyondTheLastGroupAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("extra");
        // Any one to three extra characters fall short of a group and are dropped, a blank
        // included.
        QTest::newRow("one") << QByteArray("Q");
        QTest::newRow("two") << QByteArray("QU");
        QTest::newRow("three") << QByteArray("QU=");
        QTest::newRow("a blank") << QByteArray(" ");
    }

    void charactersBeyondTheLastGroupAreIgnored()
    {
        QFETCH(QByteArray, extra);
        const QByteArray encoded = EncodeLinkForStorage("http://radio.example/stream");
        QCOMPARE(DecryptLink(encoded + extra), DecryptLink(encoded));
    }

    void damagedTextDecodesWithoutComplaint()
    {
        const QByteArray encoded = EncodeLinkForStorage("http://radio.example/stream");
        QByteArray damaged = encoded;
        // Index 5 lies inside the encoded text, which is at least 24 characters. An unknown
        // character decodes as 'A', value 0, so both copies decrypt alike.
        damaged[5] = '!';
        QByteArray asZero = encoded;
        asZero[5] = 'A';
        QCOMPARE(DecryptLink(damaged), DecryptLink(asZero));
        QCOMPARE(DecryptLink("!!!!"), DecryptLink("AAAA"));
        // "!!!!" is a full group of zeros giving 3 bytes; being shorter than a block it goes
        // through the tail rule and stays 3 bytes.
        QCOMPARE(DecryptLink("!!!!").size(), 3);
    }
};

// No widgets are needed, so the test runs without a GUI application; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestLinkCodec)
#include "test_link_codec.moc"
