/*
 * Tests the checks applied to downloaded catalogue text. A version text is accepted only as one
 * line of at most 200 bytes, with an optional CR LF or LF ending, and with no tab, zero byte or
 * markup. `CheckDownloadedList` turns an accepted list into the writing rule's form, with CR LF
 * after every line, and counts its lines. It refuses a list with an empty line or a control byte,
 * and a links list holding anything other than links encoded by `EncodeLinkForStorage`.
 */
#include "CatalogueDownloadCheck.h"
#include "LinkCodec.h"

#include <QTest>

class TestCatalogueDownloadCheck : public QObject
{
    Q_OBJECT

private slots:
    void versionText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("a version") << QByteArray("2.0") << true;
        QTest::newRow("ended by CR LF") << QByteArray("2.0\r\n") << true;
        QTest::newRow("ended by LF") << QByteArray("2.0\n") << true;
        QTest::newRow("letters beyond ASCII") << QByteArray("2.0 \xe9t\xe9") << true;
        // 200 bytes is the longest version text accepted; the next row adds one byte and is
        // refused.
        QTest::newRow("200 bytes") << QByteArray(200, 'v') << true;
        QTest::newRow("201 bytes") << QByteArray(201, 'v') << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A line break with no text before it counts as an empty version.
        QTest::newRow("a line break alone") << QByteArray("\r\n") << false;
        QTest::newRow("two lines") << QByteArray("2.0\r\nnotes\r\n") << false;
        QTest::newRow("two line breaks") << QByteArray("2.0\r\n\r\n") << false;
        QTest::newRow("markup") << QByteArray("<!DOCTYPE html>") << false;
        QTest::newRow("a tab") << QByteArray("2.0\tbeta") << false;
        // The explicit length of 4 keeps the trailing zero byte, where the C-string constructor
        // would stop before it.
        QTest::newRow("a zero byte") << QByteArray("2.0\0", 4) << false;
    }

    void versionText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(IsVersionText(text), accepted);
    }

    // What is accepted is given back by the writing rule, whatever line ends it came with.
    void acceptedListsTakeTheWritingRule_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("lines");

        const QByteArray one = EncodeLinkForStorage("http://127.0.0.1/one");
        // This link ends in a carriage return before it is encoded. Its stored form still makes a
        // single line, so the list below counts exactly two.
        const QByteArray two = EncodeLinkForStorage("https://127.0.0.1/two\r");
        // CR LF, a lone LF and a lone CR each end a line, and the last line, which has no end, is
        // given CR LF too: four lines in all.
        QTest::newRow("names, mixed line ends") << QByteArray("A\r\nB\nC\rD") << int(ListKind::Names)
                                                << QByteArray("A\r\nB\r\nC\r\nD\r\n") << 4;
        QTest::newRow("links") << one + '\n' + two + '\n' << int(ListKind::Links) << one + "\r\n" + two + "\r\n" << 2;
        // Unlike an empty version text, an empty list is accepted as zero lines.
        QTest::newRow("empty") << QByteArray() << int(ListKind::Names) << QByteArray() << 0;
    }

    void acceptedListsTakeTheWritingRule()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(QByteArray, written);
        QFETCH(int, lines);
        // The kind travels through the data table as an int and is cast back to `ListKind` here.
        const std::optional<CheckedList> checked = CheckDownloadedList(text, ListKind(kind));
        QVERIFY(checked);
        QCOMPARE(checked->text, written);
        QCOMPARE(checked->lines, lines);
    }

    void refusedLists_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");

        const QByteArray link = EncodeLinkForStorage("http://127.0.0.1/one");
        QTest::newRow("names: an empty line") << QByteArray("A\r\n\r\nB\r\n") << int(ListKind::Names);
        // The explicit length of 8 keeps the zero byte inside the second line.
        QTest::newRow("names: a zero byte") << QByteArray("A\r\nB\0C\r\n", 8) << int(ListKind::Names);
        QTest::newRow("names: a control character") << QByteArray("A\x07\r\n") << int(ListKind::Names);
        QTest::newRow("links: a name") << link + "\r\nradio one\r\n" << int(ListKind::Links);
        // A link as typed is refused in a links list; only its stored encoding passes.
        QTest::newRow("links: a link as it is, not stored") << QByteArray("http://127.0.0.1/one\r\n") << int(ListKind::Links);
        QTest::newRow("links: a page") << QByteArray("<html>\r\n<body>\r\n") << int(ListKind::Links);
    }

    void refusedLists()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QVERIFY(!CheckDownloadedList(text, ListKind(kind)));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueDownloadCheck)
#include "test_catalogue_download_check.moc"
