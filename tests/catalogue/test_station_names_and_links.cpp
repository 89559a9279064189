#include "PlayableLink.h"
#include "StationName.h"

#include <QTest>

// The one rule for the links the player plays and the one cleaning of station names, which
// every way into a list goes through: a directory, a playlist, an import, a drop, the dialog.
class TestStationNamesAndLinks : public QObject
{
    Q_OBJECT

private slots:
    void playableLink_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("accepted");

        for (const char *scheme : {"http", "https", "HTTP", "mms", "mmsh", "mmst", "rtsp", "rtmp", "rtmps", "icy", "icyx"})
            QTest::addRow("%s", scheme) << QByteArray(scheme) + "://127.0.0.1/stream" << true;
        QTest::newRow("user and port") << QByteArray("http://user:secret@127.0.0.1:8000/a") << true;
        QTest::newRow("IPv6 host") << QByteArray("http://[::1]:8000/a") << true;
        QTest::newRow("host alone") << QByteArray("http://127.0.0.1") << true;
        QTest::newRow("rtp") << QByteArray("rtp://127.0.0.1:5004") << false;
        QTest::newRow("javascript") << QByteArray("javascript://alert(1)") << false;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("one slash") << QByteArray("http:/127.0.0.1/a") << false;
        QTest::newRow("scheme alone") << QByteArray("http://") << false;
        QTest::newRow("no host before the path") << QByteArray("http:///etc/passwd") << false;
        QTest::newRow("a port without a host") << QByteArray("http://:8000/a") << false;
        QTest::newRow("empty IPv6 host") << QByteArray("http://[]/a") << false;
        QTest::newRow("no scheme") << QByteArray("://127.0.0.1/a") << false;
        QTest::newRow("a line break inside") << QByteArray("http://127.0.0.1/a\nb") << false;
        QTest::newRow("a carriage return at the end") << QByteArray("http://127.0.0.1/a\r") << false;
        QTest::newRow("a tab inside") << QByteArray("http://127.0.0.1/a\tb") << false;
        QTest::newRow("DEL inside") << QByteArray("http://127.0.0.1/a\x7f") << false;
        QTest::newRow("a zero byte inside") << QByteArray("http://127.0.0.1/a\0b", 20) << false;
        QTest::newRow("an escape inside") << QByteArray("http://127.0.0.1/\x1b[2J") << false;
        QTest::newRow("markup") << QByteArray("<html>") << false;
    }

    void playableLink()
    {
        QFETCH(QByteArray, link);
        QFETCH(bool, accepted);
        QCOMPARE(IsPlayableLink(link), accepted);
    }

    void cleanedName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("cleaned");

        const QByteArray link("http://radio.example:8000/live");
        QTest::newRow("plain") << QByteArray("Radio One") << link << QByteArray("Radio One");
        QTest::newRow("line feed") << QByteArray("Evil\nInjected Name") << link << QByteArray("Evil Injected Name");
        QTest::newRow("carriage return") << QByteArray("Evil\rName") << link << QByteArray("Evil Name");
        QTest::newRow("zero byte") << QByteArray("Evil\0Name", 9) << link << QByteArray("Evil Name");
        QTest::newRow("tab and DEL") << QByteArray("A\tB\x7f") << link << QByteArray("A B");
        QTest::newRow("line separator U+2028") << QByteArray("A\xe2\x80\xa8" "B") << link << QByteArray("A B");
        QTest::newRow("paragraph separator U+2029") << QByteArray("A\xe2\x80\xa9" "B") << link << QByteArray("A B");
        QTest::newRow("next line U+0085") << QByteArray("A\xc2\x85" "B") << link << QByteArray("A B");
        QTest::newRow("UTF-8 letters kept") << QByteArray("Z\xc3\xbcrich \xe2\x80\x93 FM") << link
                                            << QByteArray("Z\xc3\xbcrich \xe2\x80\x93 FM");
        QTest::newRow("Windows-1252 ellipsis kept") << QByteArray("Caf\xe9\x85") << link << QByteArray("Caf\xe9\x85");
        QTest::newRow("blanks at the ends") << QByteArray(" \n Name \r\n") << link << QByteArray("Name");
        QTest::newRow("nothing but controls is the host") << QByteArray("\n\r\0", 3) << link << QByteArray("radio.example");
        QTest::newRow("empty is the host") << QByteArray() << link << QByteArray("radio.example");
        QTest::newRow("a host in another script as written") << QByteArray() << QByteArray("http://xn--mnchen-3ya.de/")
                                                             << QByteArray("m\xc3\xbcnchen.de");
        QTest::newRow("no host: the link") << QByteArray() << QByteArray("rtsp:stream") << QByteArray("rtsp:stream");
    }

    void cleanedName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, cleaned);
        QCOMPARE(CleanStationName(name, link), cleaned);
    }
};

QTEST_GUILESS_MAIN(TestStationNamesAndLinks)
#include "test_station_names_and_links.moc"
