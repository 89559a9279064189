/*
 * Checks LookOfGuide, which takes the first bytes of an answer and whether they are all of it, and
 * returns Guide, NotGuide or NeedMore. Rows cover plain, gzip and xz fixtures and their cut-off
 * heads, pages, JSON, and empty or runaway starts.
 */
#include "GuideBodyCheck.h"
#include "GuideFixture.h"

#include <QTest>

// Needed so GuideLook can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(GuideLook)

// Whether an answer is a guide, from its first bytes: packed or not, an XMLTV document is,
// a page or any other file is not, and a start too short to tell waits for more.
class TestGuideLook : public QObject
{
    Q_OBJECT

private slots:
    void toldFromTheFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("head");
        // whole says the head is the entire answer; when it is false, a head that is not yet
        // decided may wait for more.
        QTest::addColumn<bool>("whole");
        QTest::addColumn<GuideLook>("look");
        const QByteArray plain = GuideFixture("shift.xml");
        const QByteArray packed = GuideFixture("packed.xml.gz");
        QTest::newRow("plain") << plain << true << GuideLook::Guide;
        QTest::newRow("first bytes of a plain one") << plain.first(60) << false << GuideLook::Guide;
        QTest::newRow("byte order mark, doctype, comment")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<!-- made -->\n<tv "
                          "generator-info-name=\"x\">")
            << false << GuideLook::Guide;
        QTest::newRow("gzip") << packed << true << GuideLook::Guide;
        // Dropping the last 8 bytes, the gzip trailer, still leaves a head that reads as a guide.
        QTest::newRow("gzip without its end") << packed.first(packed.size() - 8) << false << GuideLook::Guide;
        QTest::newRow("xz") << GuideFixture("packed.xml.xz") << true << GuideLook::Guide;
        QTest::newRow("a page") << QByteArray("<!DOCTYPE html><html><head>") << false << GuideLook::NotGuide;
        QTest::newRow("a well-formed page") << QByteArray("<?xml version=\"1.0\"?><html>") << false << GuideLook::NotGuide;
        QTest::newRow("JSON") << QByteArray("{\"error\": \"login\"}") << false << GuideLook::NotGuide;
        QTest::newRow("nothing at all") << QByteArray() << true << GuideLook::NotGuide;
        // A declaration with no root element is undecided while more may come, but not a guide
        // once the answer has ended.
        QTest::newRow("the declaration alone, more to come") << QByteArray("<?xml version=\"1.0\"?>") << false
                                                             << GuideLook::NeedMore;
        QTest::newRow("the declaration alone, and no more") << QByteArray("<?xml version=\"1.0\"?>") << true
                                                            << GuideLook::NotGuide;
        // A comment that runs past GuideLookBytes with no root in sight is refused instead of
        // waiting for more, even though the answer has not ended.
        QTest::newRow("a long comment before anything")
            << "<!--" + QByteArray(GuideLookBytes, '-') << false << GuideLook::NotGuide;
        // The length 12 is given because the \x00 in the literal would otherwise end the array
        // early. A gzip header followed by bytes of another kind is not a guide.
        QTest::newRow("gzip magic before bytes of another kind") << QByteArray("\x1f\x8b\x08\x00garbage", 12) << true
                                                                 << GuideLook::NotGuide;
    }

    void toldFromTheFirstBytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, whole);
        QFETCH(GuideLook, look);
        QCOMPARE(LookOfGuide(head, whole), look);
    }
};

QTEST_GUILESS_MAIN(TestGuideLook)
#include "test_guide_look.moc"
