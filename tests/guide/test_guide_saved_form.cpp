#include "GuideSavedForm.h"

#include <QDataStream>
#include <QTest>

namespace {

GuideProgramme programmeAt(qint64 start, const QString &title, const QString &description = {})
{
    return GuideProgramme{start, start + 60, title, {}, description, {}};
}

// A saved form written as the format says, one channel "a" holding the programmes given
// (declared programmes beyond them are counted only): to see what the reading refuses.
QByteArray handWritten(quint16 version, const QList<GuideProgramme> &programmes, qint32 declared = -1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(0x51564731) << version << qint32(1) << QStringLiteral("a") << QStringList{"A"}
        << (declared < 0 ? qint32(programmes.size()) : declared);
    for (const GuideProgramme &p : programmes)
        out << p.start << p.stop << p.title << p.subTitle << p.description << p.categories;
    return bytes;
}

} // namespace

class TestGuideSavedForm : public QObject
{
    Q_OBJECT

private slots:
    void savedFormGivesTheSameBook()
    {
        GuideBook book{{GuideChannel{"a", {"A", "Á"}, {}}, GuideChannel{"b", {}, {}}}};
        book.channels[0].programmes.append({100, 200, "Title", "Sub", "Desc", {"News", "Sport"}});
        const QByteArray saved = GuideSavedBytes(book);
        QCOMPARE(saved.size(), SavedGuideBytes(book));
        const std::optional<GuideBook> back = GuideFromSavedBytes(saved);
        QVERIFY(back);
        QCOMPARE(*back, book);
    }

    void damagedSavedFormGivesNothing()
    {
        const QByteArray saved = GuideSavedBytes(GuideBook{{GuideChannel{"a", {"A"}, {}}}});
        QVERIFY(!GuideFromSavedBytes(saved.first(saved.size() - 3)));
        QVERIFY(!GuideFromSavedBytes(QByteArray("not a guide")));
    }

    // A form is only written as it reads back: a book larger than the bound (here two guides'
    // worth) keeps what fits, in its order, and a programme beyond the bounds is left out.
    void writesOnlyWhatReadsBack()
    {
        const QString description(MaxGuideDescription, u'd');
        GuideBook book;
        for (int c = 0; c < 40; ++c) {
            GuideChannel channel{QStringLiteral("c%1").arg(c), {}, {}};
            for (int p = 0; p < 1500; ++p)
                channel.programmes.append(programmeAt(p * 60, QStringLiteral("P"), description));
            book.channels.append(channel);
        }
        book.channels[0].programmes[1].title = QString(MaxGuideTitle + 1, u't');
        QVERIFY(SavedGuideBytes(book) > MaxGuideSavedBytes);

        const QByteArray saved = GuideSavedBytes(book);
        QVERIFY(saved.size() <= MaxGuideSavedBytes);
        const std::optional<GuideBook> back = GuideFromSavedBytes(saved);
        QVERIFY(back);
        QCOMPARE(back->channels.value(0).programmes.size(), 1499);
        QCOMPARE(back->channels.value(0).programmes.value(1), book.channels[0].programmes[2]);
        QVERIFY(back->channels.size() < book.channels.size());
        for (qsizetype c = 1; c < back->channels.size(); ++c)
            QCOMPARE(back->channels[c].programmes, book.channels[c].programmes.first(back->channels[c].programmes.size()));
    }

    // A form beyond the bounds is not read, whoever wrote it: the next start reads the guides
    // again. A form of the first version may hold texts of any length.
    void refusesFormsBeyondTheBounds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        const GuideProgramme plain = programmeAt(100, QStringLiteral("Title"));
        GuideProgramme longTitle = plain;
        longTitle.title = QString(MaxGuideTitle + 1, u't');
        GuideProgramme manyCategories = plain;
        for (int c = 0; c <= MaxGuideCategories; ++c)
            manyCategories.categories.append(QStringLiteral("c"));
        GuideProgramme longDescription = plain;
        longDescription.description = QString(20 * 1000 * 1000, u'd');
        QTest::newRow("within the bounds") << handWritten(2, {plain}) << true;
        QTest::newRow("of the first version") << handWritten(1, {plain}) << false;
        QTest::newRow("a title beyond its bound") << handWritten(2, {longTitle}) << false;
        QTest::newRow("a description of 20 million characters") << handWritten(2, {longDescription}) << false;
        QTest::newRow("more categories than a programme keeps") << handWritten(2, {manyCategories}) << false;
        QTest::newRow("more programmes than a channel keeps")
            << handWritten(2, {plain}, qint32(MaxGuideProgrammesPerChannel + 1)) << false;
    }
    void refusesFormsBeyondTheBounds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        QCOMPARE(GuideFromSavedBytes(bytes).has_value(), read);
    }
};

QTEST_GUILESS_MAIN(TestGuideSavedForm)
#include "test_guide_saved_form.moc"
