/*
 * Exercises ReadGuideFile on XMLTV guides from fixture files, from bytes built in the test, and
 * from MadeGuide streams. The tests check which channels' programmes are kept for a set of wanted
 * keys, and the window of past and future kept around a given now. They also cover encodings and
 * packing, and the bounds on each text, count, byte budget and resident memory. The helpers turn
 * short strings into GuideWanted sets and XMLTV snippets, and they flatten a reading into
 * "channel|title|start|stop" strings so whole results compare in one QCOMPARE. Some tests also
 * write the book with GuideSavedBytes and check that GuideFromSavedBytes reads back an equal book.
 */
#include "GuideReader.h"
#include "GuideSavedForm.h"
#include "GuideTime.h"
#include "M3uCatchupAttributes.h"
#include "MadeGuide.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <lzma.h>

namespace {

qint64 utcOf(const QString &iso)
{
    // The tables give times with a trailing Z, so the parsed moment is UTC whatever the machine's
    // zone.
    return QDateTime::fromString(iso, Qt::ISODate).toSecsSinceEpoch();
}

QString isoOf(qint64 utc)
{
    // Year and seconds are dropped so expected strings stay short; programmes in these tests start
    // on whole minutes.
    return QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).toString(QStringLiteral("MM-ddTHH:mm"));
}

// "id:east.tv" wants a channel by its id, "name:East TV" by a display name.
GuideWanted wantedOf(const QStringList &keys)
{
    GuideWanted wanted;
    for (const QString &key : keys) {
        // Any key not starting with "id:" is taken to start with the five characters "name:",
        // which sliced(5) drops.
        if (key.startsWith(u"id:"))
            wanted.add(GuideKey{key.sliced(3), {}, 0});
        else
            wanted.add(GuideKey{{}, key.sliced(5), 0});
    }
    return wanted;
}

// "channel|title|start|stop" for every programme kept, channel by channel.
QStringList keptOf(const GuideBook &book)
{
    QStringList kept;
    // Channels come in the book's order and programmes in their kept order, so expected lists must
    // follow both.
    for (const GuideChannel &channel : book.channels) {
        for (const GuideProgramme &p : channel.programmes)
            kept.append(QStringList{channel.id, p.title, isoOf(p.start), isoOf(p.stop)}.join(u'|'));
    }
    return kept;
}

GuideReading readFixture(const QString &name, const GuideWanted &wanted, qint64 now)
{
    QFile file(QStringLiteral(GUIDE_FIXTURES "/") + name);
    // qFatal stops the run, so a missing fixture is not mistaken for a guide that keeps nothing.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s is missing", qPrintable(name));
    return ReadGuideFile(file, wanted, now);
}

GuideReading readBytes(QByteArray bytes, const GuideWanted &wanted, qint64 now)
{
    // QBuffer needs a non-const QByteArray, hence the copy taken by value; the buffer lives only
    // for this call.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadGuideFile(buffer, wanted, now);
}

// The programme helper's hours 20 and 21 put its programmes around this moment, so with it as now
// they fall inside the kept window.
const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC, within the programmes below

// A programme of 2026-12-13 from the hour given to the next, its attributes and content as
// given.
QByteArray programme(const QByteArray &attributes, int hour, const QByteArray &content)
{
    const QByteArray day = "20261213";
    // The hour is written without padding, so it must have two digits; hour 20 gives a start
    // ending in 200000 and a stop ending in 210000, with no offset.
    return "<programme start=\"" + day + QByteArray::number(hour) + "0000\" stop=\"" + day
        + QByteArray::number(hour + 1) + "0000\" " + attributes + ">" + content + "</programme>\n";
}

// An xz file of the bytes whose header claims a dictionary of 1.5 GiB: what it holds needs
// none of it, but a decoder without a limit would take it all.
QByteArray xzWithHugeDictionary(const QByteArray &bytes)
{
    // Output room is the input plus 1024 bytes, enough for the xz headers even on tiny or
    // incompressible input.
    QByteArray packed(bytes.size() + 1024, '\0');
    size_t size = 0;
    if (lzma_easy_buffer_encode(0, LZMA_CHECK_CRC32, nullptr, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                size_t(bytes.size()), reinterpret_cast<uint8_t *>(packed.data()), &size,
                                size_t(packed.size()))
        != LZMA_OK)
        qFatal("xz could not pack the guide");
    // The buffer is cut to the size the encoder reports, leaving a complete stream.
    packed.resize(qsizetype(size));
    // The block header follows the 12-byte stream header: its size, its flags, then the LZMA2
    // filter (id 0x21, one byte of properties: the dictionary size) and a CRC32 of it all.
    const qsizetype block = 12;
    // In the xz format, the first byte of a block header holds its real size divided by four,
    // minus one.
    const qsizetype headerSize = (uchar(packed[block]) + 1) * 4;
    // The search starts past the header's size and flags bytes and looks for the LZMA2 filter id
    // followed by a property size of one.
    const qsizetype filter = packed.indexOf(QByteArray("\x21\x01", 2), block + 2);
    // The property byte must lie inside the header and before its trailing 4-byte CRC32, or the
    // patch below would hit the wrong bytes.
    if (filter < 0 || filter + 2 >= block + headerSize - 4)
        qFatal("the xz block header is not as expected");
    packed[filter + 2] = char(37);  // 3 << 29: 1.5 GiB
    // The CRC32 covers the header without its own last four bytes; recomputing it lets the decoder
    // accept the altered header, so the test reaches the memory limit rather than a checksum
    // error.
    const uint32_t crc = lzma_crc32(reinterpret_cast<const uint8_t *>(packed.constData() + block), size_t(headerSize - 4), 0);
    for (int i = 0; i < 4; ++i)
        packed[block + headerSize - 4 + i] = char(crc >> (8 * i));
    return packed;
}

// The key of a station of an M3U entry with these attributes, named or with the id given.
GuideKey keyOfEntry(const QByteArray &attributes, const QString &id, const QString &name = {})
{
    Station station;
    station.guideId = id.toUtf8();
    station.name = name.toUtf8();
    // The attributes go through the same M3U reader as a playlist line, so the key carries what
    // that reader makes of the catchup attributes.
    station.catchup = M3uCatchupAttributes::read("#EXTINF:-1 " + attributes + ",Channel").facts();
    return GuideKeyOf(station);
}

QByteArray xmltvTime(qint64 utc)
{
    // XMLTV time with an explicit zero offset, unlike the programme helper, which writes none.
    return QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

QByteArray programmeAt(const QByteArray &channel, qint64 start, qint64 stop, const QByteArray &content)
{
    // Unlike programme(), this takes any start and stop in seconds, for programmes days or years
    // from now.
    return "<programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(stop) + "\" channel=\"" + channel + "\">"
        + content + "</programme>\n";
}

constexpr qint64 Day = 24 * 3600;

qsizetype programmesIn(const GuideBook &book)
{
    // Counts programmes across every channel, so a test can check a bound on the whole reading.
    qsizetype kept = 0;
    for (const GuideChannel &channel : book.channels)
        kept += channel.programmes.size();
    return kept;
}

} // namespace

class TestGuideReader : public QObject
{
    Q_OBJECT

private slots:
    void readsFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("kept");
        // Compared as a substring, so the rows need only the telling part of the message.
        QTest::addColumn<QString>("failure");  // a part of the failure, empty for none

        const QString evening = QStringLiteral("2026-12-13T20:30:00Z");
        QTest::newRow("offsets of every sign, by id, id in other case, by name, one not wanted")
            << "offsets.xml" << evening << QStringList{"id:east.tv", "id:WEST.TV", "name:plain tv"}
            << QStringList{"east.tv|East Late|12-13T20:00|12-13T22:00", "west.tv|West Noon|12-13T17:30|12-13T19:30",
                           "plain.tv|Plain Eight|12-13T20:00|12-13T21:00"}
            << "";
        // An id that no channel has leaves the book empty without a failure.
        QTest::newRow("nothing wanted keeps nothing") << "offsets.xml" << evening << QStringList{"id:nowhere"}
                                                      << QStringList{} << "";
        // The feed suffix @HD has no channel of its own, so shift.tv is found from the part before
        // the @.
        QTest::newRow("feed id finds its channel") << "shift.xml" << evening << QStringList{"id:shift.tv@HD"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        QTest::newRow("gzip") << "packed.xml.gz" << evening << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        QTest::newRow("xz") << "packed.xml.xz" << evening << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00", "shift.tv|Nine UTC|12-13T21:00|12-13T22:00"}
            << "";
        // A gzip stream cut short keeps nothing here and reports that it ends early.
        QTest::newRow("truncated gzip") << "truncated.xml.gz" << evening << QStringList{"id:shift.tv"}
                                        << QStringList{} << "ends early";
        // With now 47.5 hours before Eight UTC starts, Eight is kept, while Nine, starting 48.5
        // hours ahead, is not.
        QTest::newRow("more than 48 hours ahead is left out")
            << "shift.xml" << "2026-12-11T20:30:00Z" << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Eight UTC|12-13T20:00|12-13T21:00"} << "";
        // At 23:30, Eight ended 2.5 hours earlier and is dropped, while Nine ended 1.5 hours
        // earlier and stays.
        QTest::newRow("ended more than two hours ago is left out")
            << "shift.xml" << "2026-12-13T23:30:00Z" << QStringList{"id:shift.tv"}
            << QStringList{"shift.tv|Nine UTC|12-13T21:00|12-13T22:00"} << "";
        QTest::newRow("across midnight and a daylight-saving change")
            << "midnight_dst.xml" << "2026-10-26T00:00:00Z" << QStringList{"name:Night TV"}
            << QStringList{"night.tv|Across Midnight And The Change|10-25T21:30|10-26T01:30",
                           "night.tv|After The Change|10-26T01:30|10-26T02:30"}
            << "";
        // In the expected list each programme ends where the next begins, both where a stop is
        // missing and where two overlap.
        QTest::newRow("overlapping and missing stops")
            << "overlap_nostop.xml" << evening << QStringList{"id:loose.tv"}
            << QStringList{"loose.tv|No Stop|12-13T20:00|12-13T20:30", "loose.tv|Overlaps|12-13T20:30|12-13T21:30",
                           "loose.tv|Cuts In|12-13T21:30|12-13T23:00"}
            << "";
        QTest::newRow("other channels' programmes left out, by name, with an entity")
            << "skipped.xml" << evening << QStringList{"name:named channel", "id:a&b"}
            << QStringList{"named.tv|By Name|12-13T20:00|12-13T21:00", "named.tv|Late By Name|12-13T21:00|12-13T22:00",
                           "a&b|With Entity|12-13T20:00|12-13T21:00"}
            << "";
        // A guide that declares entities yields a failure and keeps nothing.
        QTest::newRow("declared entities are refused") << "entities.xml" << evening << QStringList{"id:text.tv"}
                                                       << QStringList{} << "declares entities";
        // A read that fails partway still returns what it kept before the fault, next to the
        // failure.
        QTest::newRow("a fault keeps what came before")
            << "broken.xml" << evening << QStringList{"id:text.tv"}
            << QStringList{"text.tv|Before The Fault|12-13T20:00|12-13T21:00"} << "not well-formed";
    }
    void readsFixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, now);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, kept);
        QFETCH(QString, failure);
        const GuideReading reading = readFixture(file, wantedOf(wanted), utcOf(now));
        QCOMPARE(keptOf(reading.book), kept);
        if (failure.isEmpty())
            QCOMPARE(reading.failure, QString());
        else
            QVERIFY2(reading.failure.contains(failure), qPrintable(reading.failure));
    }

    void keepsTextsWithEntitiesAndCdata()
    {
        // "text & co" finds the channel displayed as "Text & Co", so name matching here ignores
        // case.
        const GuideReading reading = readFixture("text.xml", wantedOf({"name:text & co"}), utcOf("2026-12-13T20:30:00Z"));
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        QCOMPARE(reading.book.channels[0].displayNames, QStringList{"Text & Co"});
        // value(0) gives a default programme if none was kept, so the comparisons below fail
        // rather than index out of range.
        const GuideProgramme &programme = reading.book.channels[0].programmes.value(0);
        // The expected texts show entities decoded and CDATA taken literally, and the categories
        // in document order.
        QCOMPARE(programme.title, QStringLiteral("Tom & Jerry <3 été"));
        QCOMPARE(programme.subTitle, QStringLiteral("Part <one> & two"));
        QCOMPARE(programme.description, QStringLiteral("Cats."));
        QCOMPARE(programme.categories, (QStringList{"Kids", "Cartoon"}));
    }

    // Many programmes of channels not wanted between those wanted, of lengths that put the
    // pieces' edges everywhere, in the middle of tags too.
    void keepsWantedAmongManyLeftOut()
    {
        QByteArray xml = "<tv><channel id=\"w\"/><channel id=\"x\"/>";
        // A time without an offset, dereferenced on the assumption that it parses.
        const qint64 base = *ParseXmltvTime(u"20261213200000");
        int wantedCount = 0;
        // Every seventh programme is wanted: i from 0 to 5999 gives 858 of them, each a minute
        // after the last wanted one, all within a day of base.
        for (int i = 0; i < 6000; ++i) {
            const bool wanted = i % 7 == 0;
            const QByteArray start = QDateTime::fromSecsSinceEpoch(base + (i / 7) * 60, Qt::UTC)
                                         .toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
            // Titles of i % 97 and descriptions of (i * 31) % 501 characters vary the length of
            // every programme, so buffer edges fall at many offsets within the markup.
            xml += "<programme start=\"" + start + "\" channel=\"" + (wanted ? "w" : "x") + "\"><title>"
                + QByteArray(i % 97, 't') + "</title><desc>" + QByteArray((i * 31) % 501, 'd') + "</desc></programme>\n";
            wantedCount += wanted;
        }
        xml += "</tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        // With now at base, no wanted programme has ended, so every one of them must be kept.
        const GuideReading reading = ReadGuideFile(buffer, wantedOf({"id:w"}), base);
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        QCOMPARE(reading.book.channels[0].programmes.size(), wantedCount);
    }

    void cutsLongDescriptions()
    {
        QByteArray xml = "<tv><channel id=\"a\"/><programme start=\"20261213200000\" stop=\"20261213210000\" "
                         "channel=\"a\"><title>T</title><desc>";
        // The description is far longer than the bound, and the kept one must be exactly
        // MaxGuideDescription characters.
        xml += QByteArray(5000, 'x') + "</desc></programme></tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        const GuideReading reading = ReadGuideFile(buffer, wantedOf({"id:a"}), utcOf("2026-12-13T20:30:00Z"));
        QCOMPARE(reading.book.channels.value(0).programmes.value(0).description.size(), MaxGuideDescription);
    }

    // What the reader passes over is what XML passes over: a programme of another channel ends
    // where XML ends it, and its channel is the attribute as XML reads it.
    void passesOverWhatXmlPassesOver_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("kept");  // "channel|title"

        // Each case stands past a first programme and more than the pieces a reader looks
        // ahead by, where what is passed over is decided.
        const QByteArray lead = "<tv>" + programme("channel=\"other\"", 19, {}) + "<!--" + QByteArray(64 * 1024, '.') + "-->";
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + lead;
        QTest::newRow("a comment holding another channel's start tag")
            << head + "<!-- <programme channel=\"other\"> -->" + programme("channel=\"a\"", 20, "<title>Kept</title>")
                   + programme("channel=\"a\"", 21, "<title>Also</title>") + "</tv>"
            << QStringList{"id:a"} << QStringList{"a|Kept", "a|Also"};
        // A passed-over programme ends at its real end tag, not at the text "</programme>" inside
        // its CDATA.
        QTest::newRow("an end tag inside the CDATA of a programme passed over")
            << head + programme("channel=\"other\"", 20, "<desc><![CDATA[one </programme> two]]></desc>")
                   + programme("channel=\"a\"", 20, "<title>Kept</title>") + "</tv>"
            << QStringList{"id:a"} << QStringList{"a|Kept"};
        // Only a real channel attribute counts, not "channel=" inside another attribute's value.
        QTest::newRow("a channel attribute inside another attribute's value")
            << head + programme("note=\"see channel='zz'\" channel=\"a\"", 20, "<title>Kept</title>") + "</tv>"
            << QStringList{"id:a"} << QStringList{"a|Kept"};
        // XML normalises a tab, a line feed and a CR LF pair in an attribute value to one space
        // each, so all three match the id "my channel".
        QTest::newRow("a tab and line breaks in the channel attribute, read as spaces")
            << head + programme("channel=\"my\tchannel\"", 20, "<title>Tab</title>")
                   + programme("channel=\"my\nchannel\"", 21, "<title>Line</title>")
                   + programme("channel=\"my\r\nchannel\"", 22, "<title>Both</title>") + "</tv>"
            << QStringList{"id:my channel"} << QStringList{"my channel|Tab", "my channel|Line", "my channel|Both"};
        // The bytes E9 are read as é under the declared ISO-8859-1, in the channel id as well as
        // in the title.
        QTest::newRow("a channel id beyond ASCII in an ISO-8859-1 guide")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + lead
                   + programme("channel=\"t\xe9l\xe9\"", 20, "<title>Journal t\xe9l\xe9vis\xe9</title>") + "</tv>"
            << QStringList{"id:t\u00e9l\u00e9"} << QStringList{"t\u00e9l\u00e9|Journal t\u00e9l\u00e9vis\u00e9"};
        // The expected title shows bytes 80, 93 and 94 decoded by the Windows-1252 table, into the
        // euro sign and curly quotes, rather than as ISO-8859-1 controls.
        QTest::newRow("a Windows-1252 guide")
            << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + lead
                   + programme("channel=\"a\"", 20, "<title>\x80 5 \x93quoted\x94</title>") + "</tv>"
            << QStringList{"id:a"} << QStringList{"a|\u20ac 5 \u201cquoted\u201d"};
        QTest::newRow("a UTF-16 guide with its byte-order mark")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
                   QString::fromUtf8(head.sliced(38) + programme("channel=\"\u00e9\"", 20, "<title>\u00c9t\u00e9</title>") + "</tv>")))
            << QStringList{"id:\u00e9"} << QStringList{"\u00e9|\u00c9t\u00e9"};
        // The title's CDATA holds a start tag yet stays text; the undeclared &nbsp; is dropped
        // from its title without failing the read, as the expected list shows.
        QTest::newRow("markup in a kept title's CDATA, a processing instruction, a document type")
            << "<?xml version=\"1.0\"?><?xml-stylesheet href=\"x.xsl\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n" + lead
                   + programme("channel=\"a\"", 20, "<title><![CDATA[<programme channel=\"b\">]]></title>")
                   + programme("channel=\"a\"", 21, "<title>Non&nbsp;breaking</title>") + "</tv>"
            << QStringList{"id:a"} << QStringList{"a|<programme channel=\"b\">", "a|Nonbreaking"};
        // A self-closing programme of another channel has no end tag to look for, and a wanted
        // programme inside an unknown element is still found.
        QTest::newRow("a programme passed over that closes itself, and one nested elsewhere")
            << head + "<programme start=\"20261213200000\" channel=\"other\"/><extra>"
                   + programme("channel=\"a\"", 20, "<title>Nested</title>") + "</extra></tv>"
            << QStringList{"id:a"} << QStringList{"a|Nested"};
    }
    void passesOverWhatXmlPassesOver()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, kept);
        // Every row uses Evening as now, and the hour 20 and 21 programmes are kept.
        const GuideReading reading = readBytes(xml, wantedOf(wanted), Evening);
        QCOMPARE(reading.failure, QString());
        QStringList titles;
        for (const GuideChannel &channel : reading.book.channels) {
            for (const GuideProgramme &p : channel.programmes)
                titles.append(channel.id + u'|' + p.title);
        }
        QCOMPARE(titles, kept);
    }

    // Each text and each repeated element a guide may hold far beyond reason is kept within
    // its bound, cut as its bytes arrive.
    void keepsEachTextWithinItsBound_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("unit");
        // The guide is head, then count copies of unit, then tail.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("what");
        QTest::addColumn<qsizetype>("kept");

        const QByteArray tv = "<tv><channel id=\"a\"><display-name>A</display-name></channel>";
        const QByteArray open = tv + "<programme start=\"20261213200000\" stop=\"20261213210000\" channel=\"a\">";
        const QByteArray close = "</programme></tv>";
        QTest::newRow("a title of 20 million characters")
            << open + "<title>  " << QByteArray(1000, 'T') << qint64(20000) << "</title>" + close << "title" << MaxGuideTitle;
        QTest::newRow("a sub-title of 20 million characters")
            << open + "<sub-title>" << QByteArray(1000, 'S') << qint64(20000) << "</sub-title>" + close << "sub-title"
            << MaxGuideTitle;
        QTest::newRow("a description of 20 million characters beyond ASCII")
            << open + "<desc>" << QByteArray("\xc3\xa9").repeated(1000) << qint64(20000) << "</desc>" + close << "description"
            << MaxGuideDescription;
        QTest::newRow("a category of 20 million characters")
            << open + "<category>" << QByteArray(1000, 'C') << qint64(20000) << "</category>" + close << "category"
            << MaxGuideCategory;
        // Each unit holds an empty category and one holding "x", repeated a million times.
        QTest::newRow("a million empty categories and a million more")
            << open << QByteArray("<category/><category>x</category>") << qint64(1000000) << close << "categories"
            << MaxGuideCategories;
        QTest::newRow("a display name of 20 million characters")
            << QByteArray("<tv><channel id=\"a\"><display-name>") << QByteArray(1000, 'N') << qint64(20000)
            << QByteArray("</display-name></channel></tv>") << "display name" << MaxGuideDisplayName;
        QTest::newRow("a million display names")
            << QByteArray("<tv><channel id=\"a\">") << QByteArray("<display-name>N</display-name>") << qint64(1000000)
            << QByteArray("</channel></tv>") << "display names" << MaxGuideDisplayNames;
    }
    void keepsEachTextWithinItsBound()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, unit);
        QFETCH(qint64, count);
        QFETCH(QByteArray, tail);
        QFETCH(QString, what);
        QFETCH(qsizetype, kept);
        // The unit maker ignores the index, so every copy is the same bytes.
        MadeGuide guide(head, [&unit](qint64) { return unit; }, count, tail);
        const GuideReading reading = ReadGuideFile(guide, wantedOf({"id:a"}), Evening);
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        const GuideChannel &channel = reading.book.channels[0];
        const GuideProgramme programme = channel.programmes.value(0);
        // value(what) picks the size this row checks; the other measures are taken but unused.
        const QMap<QString, qsizetype> sizes{{"title", programme.title.size()},
                                             {"sub-title", programme.subTitle.size()},
                                             {"description", programme.description.size()},
                                             {"category", programme.categories.value(0).size()},
                                             {"categories", programme.categories.size()},
                                             {"display name", channel.displayNames.value(0).size()},
                                             {"display names", channel.displayNames.size()}};
        QCOMPARE(sizes.value(what), kept);
    }

    // Bombs: whatever a guide holds, the reading holds little more than a piece of it. The
    // resident memory is seen at every piece read, while the reading goes on.
    void holdsLittleWhileReadingBombs_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("gzipped");

        // 128 copies of 1 MiB make a 128 MiB guide, twice the 64 MiB of growth allowed below.
        const QByteArray mebibyte = QByteArray(1024 * 1024, ' ');
        const QByteArray tv = "<tv><channel id=\"a\"/>";
        // Blanks pack small, so the reader must unpack 128 MiB from a short gzip stream.
        QTest::newRow("blanks after a channel's start tag, packed with gzip")
            << QByteArray("<tv><channel id=\"a\">") << mebibyte << qint64(128) << QByteArray("</channel></tv>") << true;
        QTest::newRow("a display name of 128 million characters")
            << QByteArray("<tv><channel id=\"a\"><display-name>") << QByteArray(1024 * 1024, 'N') << qint64(128)
            << QByteArray("</display-name></channel></tv>") << false;
        QTest::newRow("a kept title of 128 million characters")
            << tv + "<programme start=\"20261213200000\" channel=\"a\"><title>" << QByteArray(1024 * 1024, 'T') << qint64(128)
            << QByteArray("</title></programme></tv>") << false;
        QTest::newRow("an attribute value of 128 million bytes")
            << tv + "<programme start=\"20261213200000\" channel=\"a\" x=\"" << QByteArray(1024 * 1024, 'v') << qint64(128)
            << QByteArray("\"/></tv>") << false;
        // A comment holds no data to keep, yet it still streams through the reader in full.
        QTest::newRow("a comment of 128 million bytes")
            << tv + "<!--" << QByteArray(1024 * 1024, 'c') << qint64(128) << QByteArray("--></tv>") << false;
    }
    void holdsLittleWhileReadingBombs()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, unit);
        QFETCH(qint64, count);
        QFETCH(QByteArray, tail);
        QFETCH(bool, gzipped);
        MadeGuide guide(head, [&unit](qint64) { return unit; }, count, tail, gzipped);
        const GuideReading reading = ReadGuideFile(guide, wantedOf({"id:a"}), Evening);
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), 1);
        // Growth is sampled at each piece MadeGuide hands out, so a peak during the read fails the
        // test even if memory is freed at the end.
        QVERIFY2(guide.residentGrowthMiB() < 64, qPrintable(QString::number(guide.residentGrowthMiB())));
    }

    void refusesXzThatNeedsTooMuchMemory()
    {
        const QByteArray xml = "<tv>" + programme("channel=\"a\"", 20, "<title>Kept</title>") + "</tv>";
        // Only the dictionary size is raised, and the content itself needs none of it; the reader
        // must refuse by memory, naming MiB, and keep no programme.
        const GuideReading reading = readBytes(xzWithHugeDictionary(xml), wantedOf({"id:a"}), Evening);
        QVERIFY2(reading.failure.contains(u"MiB"), qPrintable(reading.failure));
        QCOMPARE(programmesIn(reading.book), 0);
    }

    // A guide of 1.7 MB packed: 100,000 programmes with descriptions of 2,000 characters.
    // What is kept of it stays in the tens of MiB, and its saved form reads back whole.
    void keepsTensOfMebibytesOfLongDescriptions()
    {
        // Starting at the oldest kept past means no programme is dropped for its age.
        const qint64 from = Evening - GuideKeptBeforeSeconds;
        const QByteArray description = QByteArray(2000, 'd');
        MadeGuide guide("<tv>",
                        [&](qint64 n) {
                            // Every run of 100 programmes, one for each of c0 to c99, shares a
                            // start, and runs are 3 minutes apart; 100000 programmes give each
                            // channel 1000, across 50 hours.
                            const QByteArray start = QDateTime::fromSecsSinceEpoch(from + (n / 100) * 180, Qt::UTC)
                                                         .toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
                            return "<programme start=\"" + start + "\" channel=\"c" + QByteArray::number(n % 100)
                                + "\"><title>Programme</title><desc>" + description + "</desc></programme>\n";
                        },
                        100000, "</tv>", true);
        GuideWanted wanted;
        for (int c = 0; c < 100; ++c)
            wanted.add(GuideKey{QStringLiteral("c%1").arg(c), {}, 0});
        const GuideReading reading = ReadGuideFile(guide, wanted, Evening);
        // The guide is larger than the reading may keep, so the read ends with a failure naming
        // MiB while still holding what fit.
        QVERIFY2(reading.failure.contains(u"MiB"), qPrintable(reading.failure));
        const QByteArray saved = GuideSavedBytes(reading.book);
        QVERIFY2(saved.size() < 64 * 1024 * 1024, qPrintable(QString::number(saved.size())));
        // SavedGuideBytes must predict the saved size exactly, since the budget in other readings
        // is counted with it.
        QCOMPARE(saved.size(), SavedGuideBytes(reading.book));
        QVERIFY(programmesIn(reading.book) > 10000);
        const std::optional<GuideBook> back = GuideFromSavedBytes(saved);
        QVERIFY(back);
        // The round trip must give back an equal book, long descriptions included.
        QCOMPARE(*back, reading.book);
    }

    // Guides read together share what may be kept: a reading given what is left stops there.
    void stopsWhereTheSharedBudgetEnds()
    {
        const QByteArray xml = "<tv>" + programme("channel=\"a\"", 20, "<title>One</title><desc>Long enough</desc>")
            + programme("channel=\"a\"", 21, "<title>Two</title>") + "</tv>";
        const GuideReading whole = readBytes(xml, wantedOf({"id:a"}), Evening);
        QCOMPARE(programmesIn(whole.book), 2);
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        // One byte short of what both programmes need, once the header is left out, so only the
        // first fits.
        const qint64 lessThanWhole = SavedGuideBytes(whole.book) - SavedGuideHeaderBytes - 1;
        // Reading the same bytes again from a fresh buffer, this time with a limit passed as the
        // last argument.
        const GuideReading part = ReadGuideFile(buffer, wantedOf({"id:a"}), Evening, nullptr, lessThanWhole);
        QCOMPARE(programmesIn(part.book), 1);
        // Stopping at the budget counts as a failure naming MiB, unlike the per-channel bound
        // below.
        QVERIFY2(part.failure.contains(u"MiB"), qPrintable(part.failure));
    }

    // Programmes half a minute apart, more than a channel keeps.
    void keepsAtMostTheProgrammesOfAChannel()
    {
        const qint64 from = Evening - GuideKeptBeforeSeconds;
        MadeGuide guide("<tv>",
                        [&](qint64 n) {
                            // Programmes every 30 seconds from the start of the kept past; none
                            // has ended before it, so the per-channel bound alone limits them.
                            const QByteArray start = QDateTime::fromSecsSinceEpoch(from + n * 30, Qt::UTC)
                                                         .toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
                            return "<programme start=\"" + start + "\" channel=\"a\"><title>t</title></programme>";
                        },
                        MaxGuideProgrammesPerChannel + 10, "</tv>");
        const GuideReading reading = ReadGuideFile(guide, wantedOf({"id:a"}), Evening);
        // Reaching the per-channel bound is not reported as a failure.
        QCOMPARE(reading.failure, QString());
        QCOMPARE(programmesIn(reading.book), MaxGuideProgrammesPerChannel);
    }

    // A station with an archive keeps its channel's past as far back as the archive reaches
    // (its catchup-days, else timeshift or tvg-rec as days, else a day; two weeks at most); one
    // without keeps two hours. A channel serves the deepest archive of its stations.
    void keepsThePastOfAnArchive_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<qint64>("endedAgo");  // seconds before now the programme ended
        QTest::addColumn<bool>("kept");
        const qint64 hour = 3600;
        QTest::newRow("catchup-days 3, two days ago") << QByteArray("catchup=\"shift\" catchup-days=\"3\"") << 2 * Day << true;
        QTest::newRow("catchup-days 3, four days ago") << QByteArray("catchup=\"shift\" catchup-days=\"3\"") << 4 * Day << false;
        // The programme ends half an hour inside the three days but begins half an hour before
        // them, and it is kept, so its stop decides.
        QTest::newRow("catchup-days 3, begun within them") << QByteArray("catchup=\"shift\" catchup-days=\"3\"") << 3 * Day - hour / 2 << true;
        QTest::newRow("timeshift as days") << QByteArray("timeshift=\"5\"") << 4 * Day << true;
        // tvg-rec 2 counts as two days, so a programme three days past is dropped.
        QTest::newRow("tvg-rec as days") << QByteArray("catchup=\"default\" catchup-source=\"x\" tvg-rec=\"2\"") << 3 * Day << false;
        // catchup-days 1 wins over timeshift 7, so two days back is already too far.
        QTest::newRow("catchup-days before timeshift") << QByteArray("catchup=\"shift\" catchup-days=\"1\" timeshift=\"7\"") << 2 * Day << false;
        QTest::newRow("no days said: one") << QByteArray("catchup=\"append\" catchup-source=\"?t={utc}\"") << 20 * hour << true;
        QTest::newRow("no days said, two ago") << QByteArray("catchup=\"append\" catchup-source=\"?t={utc}\"") << 2 * Day << false;
        QTest::newRow("30 days, 13 ago") << QByteArray("catchup=\"xc\" catchup-days=\"30\"") << 13 * Day << true;
        // The 30 days asked for are kept as 14, so 13 days back stays and 15 does not.
        QTest::newRow("30 days kept as 14") << QByteArray("catchup=\"xc\" catchup-days=\"30\"") << 15 * Day << false;
        QTest::newRow("no archive, ended an hour ago") << QByteArray() << hour << true;
        QTest::newRow("no archive, three hours ago") << QByteArray() << 3 * hour << false;
        QTest::newRow("no archive, a day ago") << QByteArray() << Day << false;
    }

    void keepsThePastOfAnArchive()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(qint64, endedAgo);
        QFETCH(bool, kept);
        const qint64 stop = Evening - endedAgo;
        const QByteArray xml = "<tv><channel id=\"a\"><display-name>A</display-name></channel>"
            + programmeAt("a", stop - 3600, stop, "<title>Past</title>")
            + programmeAt("a", Evening - 600, Evening + 1800, "<title>Now</title>") + "</tv>";
        const QStringList expected = kept ? QStringList{"Past", "Now"} : QStringList{"Now"};
        // The station is matched once by id and once by display name "A"; both must keep the same
        // past.
        for (const GuideKey &key : {keyOfEntry(attributes, "a"), keyOfEntry(attributes, {}, "A")}) {
            GuideWanted wanted;
            wanted.add(key);
            const GuideReading reading = readBytes(xml, wanted, Evening);
            QCOMPARE(reading.failure, QString());
            QStringList titles;
            for (const GuideProgramme &programme : reading.book.channels.value(0).programmes)
                titles.append(programme.title);
            QCOMPARE(titles, expected);
        }
    }

    // Two stations on one channel, the second with an archive: its past is kept, whichever
    // comes first.
    void keepsTheDeepestArchiveOfAChannel()
    {
        // A programme from two days ago, beyond the two hours a station without an archive keeps.
        const QByteArray xml = "<tv>" + programmeAt("a", Evening - 2 * Day, Evening - 2 * Day + 3600, "<title>Past</title>") + "</tv>";
        for (const bool archiveFirst : {false, true}) {
            // The second key's id "A" still reaches channel "a", since ids also match ignoring
            // case.
            QList<GuideKey> keys{keyOfEntry({}, "a"), keyOfEntry("catchup-days=\"3\" catchup=\"shift\"", "A")};
            if (archiveFirst)
                std::reverse(keys.begin(), keys.end());
            GuideWanted wanted;
            for (const GuideKey &key : keys)
                wanted.add(key);
            // In both orders the archive's three days decide, so the past programme is kept.
            QCOMPARE(programmesIn(readBytes(xml, wanted, Evening).book), 1);
        }
    }

    // Guides full of the past of channels with archives: what a reading keeps stays within
    // every bound (each channel's, the archives' share of it, the whole reading's in
    // programmes and bytes, the saved form's), nothing older than an archive is kept, a full
    // archive holds the latest of the past, and the programme on now of each channel is there
    // whatever the past holds before it.
    void keepsTheBoundsWithArchives_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("every");      // seconds between programmes
        QTest::addColumn<qint64>("since");      // seconds before now the guide begins
        QTest::addColumn<int>("description");   // characters of each programme's description
        QTest::newRow("years of hourly past") << 2 << qint64(3600) << 3 * 365 * Day << 0;
        QTest::newRow("a programme a minute for weeks") << 1 << qint64(60) << 20 * Day << 0;
        QTest::newRow("past beyond the archives' bytes") << 100 << qint64(1800) << 15 * Day << 1000;
        QTest::newRow("past beyond the archives' programmes") << 80 << qint64(900) << 15 * Day << 0;
    }

    void keepsTheBoundsWithArchives()
    {
        QFETCH(int, channels);
        QFETCH(qint64, every);
        QFETCH(qint64, since);
        QFETCH(int, description);
        // Rounding down to a multiple of every makes programme edges fall at the same phase for
        // every channel.
        const qint64 first = (Evening - since) / every * every;
        // Slots from the first programme up to the end of the kept future, so every channel has a
        // programme at now.
        const qint64 perChannel = (Evening + GuideKeptAheadSeconds - first) / every;
        const QByteArray text = QByteArray(description, 'd');
        // Channel by channel, each from its oldest programme, as guides list them.
        MadeGuide guide("<tv>",
                        [&](qint64 n) {
                            // Index n is slot n % perChannel of channel n / perChannel, each
                            // channel complete before the next, oldest first.
                            const qint64 start = first + (n % perChannel) * every;
                            return programmeAt("c" + QByteArray::number(n / perChannel), start, start + every,
                                               "<title>Programme</title><desc>" + text + "</desc>");
                        },
                        channels * perChannel, "</tv>", true);
        GuideWanted wanted;
        for (int c = 0; c < channels; ++c)
            wanted.add(keyOfEntry("catchup=\"shift\" catchup-days=\"31\"", QStringLiteral("c%1").arg(c)));
        const GuideReading reading = ReadGuideFile(guide, wanted, Evening);
        QCOMPARE(reading.failure, QString());
        QCOMPARE(reading.book.channels.size(), channels);
        qsizetype archived = 0;
        for (const GuideChannel &channel : reading.book.channels) {
            QVERIFY(channel.programmes.size() <= MaxGuideProgrammesPerChannel);
            // Only programmes that stopped before the two hours kept without an archive count as
            // archive.
            const qsizetype past = std::count_if(channel.programmes.cbegin(), channel.programmes.cend(),
                                                 [](const GuideProgramme &p) { return p.stop <= Evening - GuideKeptBeforeSeconds; });
            QVERIFY(past <= MaxGuideArchiveProgrammesPerChannel);
            // A full archive must still hold the slot just before the recent past, so the newest
            // past is kept rather than the oldest.
            if (past == MaxGuideArchiveProgrammesPerChannel) {
                QVERIFY(std::any_of(channel.programmes.cbegin(), channel.programmes.cend(), [&](const GuideProgramme &p) {
                    return p.stop <= Evening - GuideKeptBeforeSeconds && p.stop > Evening - GuideKeptBeforeSeconds - every;
                }));
            }
            archived += past;
            // Programmes are checked in kept order, oldest first, so the first one's stop shows
            // nothing is older than the longest archive.
            QVERIFY(channel.programmes.first().stop > Evening - GuideMaxArchiveDays * Day);
            QVERIFY2(std::any_of(channel.programmes.cbegin(), channel.programmes.cend(),
                                 [](const GuideProgramme &p) { return p.start <= Evening && Evening < p.stop; }),
                     qPrintable(channel.id));
        }
        QVERIFY(archived <= MaxGuideArchiveProgrammes);
        QVERIFY(programmesIn(reading.book) <= MaxGuideProgrammes);
        const QByteArray saved = GuideSavedBytes(reading.book);
        QVERIFY(saved.size() <= MaxGuideSavedBytes);
        QCOMPARE(saved.size(), SavedGuideBytes(reading.book));
        const std::optional<GuideBook> back = GuideFromSavedBytes(saved);
        QVERIFY(back);
        QCOMPARE(*back, reading.book);
    }

    void stopsAtTheProgrammeBound()
    {
        QByteArray xml = "<tv>";
        const qint64 base = *ParseXmltvTime(u"20261213200000");
        // One programme more than the whole reading may keep, spread over 100 channels, each run
        // of 100 a minute after the last.
        for (qsizetype i = 0; i <= MaxGuideProgrammes; ++i) {
            const QByteArray channel = QByteArray::number(i % 100);
            const qint64 start = base + (i / 100) * 60;
            const QByteArray startText = QDateTime::fromSecsSinceEpoch(start, Qt::UTC)
                                             .toString(QStringLiteral("yyyyMMddHHmmss"))
                                             .toLatin1();
            xml += "<programme start=\"" + startText + "\" channel=\"c" + channel + "\"><title>t</title></programme>";
        }
        xml += "</tv>";
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        GuideWanted wanted;
        for (int c = 0; c < 100; ++c)
            wanted.add(GuideKey{QStringLiteral("c%1").arg(c), {}, 0});
        // Now is the first start, so none of these programmes has ended and none is dropped for
        // age.
        const GuideReading reading = ReadGuideFile(buffer, wanted, base);
        qsizetype kept = 0;
        for (const GuideChannel &channel : reading.book.channels)
            kept += channel.programmes.size();
        // Exactly the bound is kept; the extra programme is refused and the failure reports it.
        QCOMPARE(kept, MaxGuideProgrammes);
        QVERIFY2(reading.failure.contains(u"200000"), qPrintable(reading.failure));
    }
};

QTEST_GUILESS_MAIN(TestGuideReader)
#include "test_guide_reader.moc"
