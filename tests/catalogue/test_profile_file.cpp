#include "FileFaults.h"
#include "ProfileFile.h"
#include "TempDataDir.h"

#include <QTest>

namespace {

// A literal's bytes, zero bytes included.
template<qsizetype N>
QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void parseInteger_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("value");

        QTest::newRow("decimal") << QByteArray("140") << true << 140;
        QTest::newRow("negative") << QByteArray("-1") << true << -1;
        QTest::newRow("plus sign") << QByteArray("+7") << true << 7;
        QTest::newRow("leading blanks") << QByteArray("  12") << true << 12;
        QTest::newRow("0x") << QByteArray("0x20") << true << 32;
        QTest::newRow("0X upper digits") << QByteArray("0XFF") << true << 255;
        QTest::newRow("all bits") << QByteArray("0xFFFFFFFF") << true << -1;
        QTest::newRow("dollar") << QByteArray("$1f") << true << 31;
        QTest::newRow("signed dollar") << QByteArray("-$10") << true << -16;
        QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
        QTest::newRow("letters") << QByteArray("abc") << false << 0;
        QTest::newRow("trailing text") << QByteArray("12px") << false << 0;
        QTest::newRow("trailing blank") << QByteArray("12 ") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("sign only") << QByteArray("-") << false << 0;
        QTest::newRow("blank before 0x") << QByteArray(" 0x20") << false << 0;
        QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << INT32_MIN;
        QTest::newRow("hex too long") << QByteArray("0x100000000") << false << 0;
    }

    void parseInteger()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        QFETCH(int, value);
        const std::optional<int> parsed = ParseProfileInteger(text);
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }

    void readsValuesOrDefaults()
    {
        TempDataDir dir;
        dir.write("q.ini", "[other]\r\nMainTop=1\r\n[opcje]\r\n MainTop = 0x20 \r\nMainLeft=abc\r\nlist=1\r\n");
        const ProfileFile profile(dir.filePath("q.ini"));
        QCOMPARE(profile.readInteger("OPCJE", "MainTop", 140), 32);
        QCOMPARE(profile.readInteger("OPCJE", "MainLeft", 172), 172);
        QCOMPARE(profile.readInteger("OPCJE", "MainWidth", 480), 480);
        QCOMPARE(profile.readBool("OPCJE", "list", false), true);
        QCOMPARE(profile.readInteger("missing", "MainTop", 5), 5);
    }

    void missingFileGivesDefaults()
    {
        TempDataDir dir;
        const ProfileFile profile(dir.filePath("absent.ini"));
        QVERIFY(!profile.readFailed());
        QCOMPARE(profile.readInteger("OPCJE", "Page", 0), 0);
        QVERIFY(!profile.readString("OPCJE", "UpdateServer"));
    }

    void newFileKeepsTheWritingOrder()
    {
        TempDataDir dir;
        ProfileFile profile(dir.filePath("q.ini"));
        profile.writeBool("OPCJE", "stretch", true);
        profile.writeInteger("OPCJE", "MainTop", 140);
        profile.writeInteger("OPCJE", "tv", -1);
        QVERIFY(profile.save());
        QCOMPARE(dir.read("q.ini"), QByteArray("[OPCJE]\r\nstretch=1\r\nMainTop=140\r\ntv=-1\r\n"));
    }

    void writingReplacesInPlaceAndKeepsTheRest()
    {
        TempDataDir dir;
        dir.write("q.ini",
                  "; kept comment\n[OPCJE]\nUpdateServer=stations.example\nmaintop=1\n\n[Other]\nKey=Value\n");
        ProfileFile profile(dir.filePath("q.ini"));
        profile.writeInteger("OPCJE", "MainTop", 200);
        profile.writeInteger("OPCJE", "list", 0);
        profile.writeString("Other", "Key", "New");
        QVERIFY(profile.save());
        // Lines keep their own line ends; only the added line gets CR LF.
        QCOMPARE(dir.read("q.ini"), QByteArray("; kept comment\n[OPCJE]\nUpdateServer=stations.example\n"
                                               "MainTop=200\nlist=0\r\n\n[Other]\nKey=New\n"));
    }

    void rewriteKeepsWhatItDoesNotOwn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("appended");

        QTest::newRow("zero byte") << bytes("[Other]\r\nname=a\0b\r\n[Keep]\r\nx=1\r\n")
                                   << QByteArray("[OPCJE]\r\nMainTop=7\r\n");
        // The zero byte after the last LF is a line of its own, which the new section follows.
        QTest::newRow("UTF-16 with byte order mark")
            << bytes("\xff\xfe[\0O\0t\0h\0e\0r\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0")
            << QByteArray("\r\n[OPCJE]\r\nMainTop=7\r\n");
        QTest::newRow("CR alone, no final break") << QByteArray("[Other]\rk=v") << QByteArray("\r\n[OPCJE]\r\nMainTop=7\r\n");
    }

    // Editors save settings files in forms of their own; a rewrite changes this program's
    // keys and nothing else, byte for byte.
    void rewriteKeepsWhatItDoesNotOwn()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, appended);
        TempDataDir dir;
        dir.write("q.ini", text);
        ProfileFile profile(dir.filePath("q.ini"));
        QVERIFY(!profile.readFailed());
        profile.writeInteger("OPCJE", "MainTop", 7);
        QVERIFY(profile.save());
        QCOMPARE(dir.read("q.ini"), text + appended);
    }

    void zeroByteInOwnSection()
    {
        TempDataDir dir;
        dir.write("q.ini", bytes("[OPCJE]\r\nlist=1\0\r\nPage=3\r\nUpdateServer=a\0b\r\n"));
        ProfileFile profile(dir.filePath("q.ini"));
        QCOMPARE(profile.readInteger("OPCJE", "Page", 0), 3);
        QCOMPARE(profile.readBool("OPCJE", "list", false), false);
        QCOMPARE(profile.readString("OPCJE", "UpdateServer"), QByteArray("a\0b", 3));
    }

    void unreadableFileIsNeverWritten_data()
    {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("no permission") << false;
        QTest::newRow("larger than a settings file") << true;
    }

    // Its content unknown, a file that exists but cannot be read gives the defaults, and
    // a save would lose it: save() refuses.
    void unreadableFileIsNeverWritten()
    {
        QFETCH(bool, tooLarge);
        TempDataDir dir;
        const QByteArray text = "[OPCJE]\r\nMainTop=1\r\n[Other]\r\nKey=Value\r\n"
            + (tooLarge ? QByteArray(ProfileFile::MaxBytes, ';') : QByteArray());
        dir.write("q.ini", text);
        if (!tooLarge)
            MakeUnreadable(dir.filePath("q.ini"));
        {
            const WithoutRootPowers asAUser;
            ProfileFile profile(dir.filePath("q.ini"));
            QVERIFY(profile.readFailed());
            QCOMPARE(profile.readInteger("OPCJE", "MainTop", 140), 140);
            profile.writeInteger("OPCJE", "MainTop", 200);
            QVERIFY(!profile.save());
        }
        QVERIFY(dir.read("q.ini") == text);
    }

    void saveIntoAMissingFolderFails()
    {
        TempDataDir dir;
        const ProfileFile profile(dir.filePath("missing-folder/q.ini"));
        QVERIFY(!profile.save());
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "test_profile_file.moc"
