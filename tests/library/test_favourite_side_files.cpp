#include "FactLines.h"
#include "FavouriteSideFiles.h"
#include "FavouritesStore.h"
#include "TempDataDir.h"

#include <QTest>

namespace {

// The facts kept with the favourites in files of their own, each read back within a bound.
using Fact = FavouriteFact;

QString fileOf(Fact fact)
{
    return FavouriteFactFileName(fact);
}

qint64 boundOf(Fact)
{
    return MaxFavouriteFactBytes;
}

// A favourite's link; a gain's line holds little but its link, so for a gain the link makes
// the line as long as asked.
QByteArray linkOf(Fact fact, char station, qsizetype bytes)
{
    const QByteArray link = "http://127.0.0.1:8000/" + QByteArray(1, station);
    return fact == Fact::Gain ? link + '/' + QByteArray(bytes, 'g') : link;
}

// Adds a favourite whose fact takes about this many bytes of its file.
void addWithFact(FavouritesStore &store, Fact fact, char station, qsizetype bytes)
{
    const QByteArray link = linkOf(fact, station, bytes);
    const QByteArray filler(bytes, station);
    switch (fact) {
    case Fact::Request:
        QVERIFY(store.add({"Station", link, {"http://127.0.0.1/" + filler, "Agent"}, {}}));
        return;
    case Fact::Logo:
        QVERIFY(store.add({"Station", link, {}, "http://127.0.0.1/" + filler + ".png"}));
        return;
    case Fact::Guide:
        QVERIFY(store.add({"Station", link, {}, {}, "channel." + filler}));
        return;
    case Fact::Gain:
        QVERIFY(store.add({"Station", link, {}, {}}));
        QVERIFY(store.keepGain(link, {-3.0, 1}));
        return;
    case Fact::Catchup: {
        Station station{"Station", link};
        station.catchup = {CatchupFacts::Mode::Default, "http://127.0.0.1/" + filler + "/{utc}", 3, 0};
        QVERIFY(store.add(station));
        return;
    }
    }
}

bool hasFact(const FavouritesStore &store, Fact fact, const QByteArray &link)
{
    const Station favourite = store.find(link).value_or(Station());
    switch (fact) {
    case Fact::Request:
        return !favourite.request.isEmpty();
    case Fact::Logo:
        return !favourite.logo.isEmpty();
    case Fact::Guide:
        return !favourite.guideId.isEmpty();
    case Fact::Catchup:
        return favourite.catchup.mode != CatchupFacts::Mode::None;
    case Fact::Gain:
        break;
    }
    return favourite.gain.has_value();
}

// A line of the fact's file as the player writes it.
QByteArray lineOf(Fact fact, const QByteArray &link, const QByteArray &value)
{
    switch (fact) {
    case Fact::Request:
        return RequestLine::line(link, {value, "Agent"});
    case Fact::Logo:
        return LogoLine::line(link, value);
    case Fact::Guide:
        return GuideLine::line(link, {value, 0});
    case Fact::Catchup:
        return CatchupLine::line(link, {CatchupFacts::Mode::Default, value, 3, 0});
    case Fact::Gain:
        break;
    }
    return "-3.0\t1\t" + link.toPercentEncoding() + '\n';
}

} // namespace

Q_DECLARE_METATYPE(Fact)

// What the favourites keep beside fav.dat and sys4.dat never outgrows what the next start
// reads: a file too large to read would lose every fact in it.
class TestFavouriteSideFiles : public QObject
{
    Q_OBJECT

private:
    void addFacts()
    {
        QTest::addColumn<Fact>("fact");
        QTest::newRow("requests") << Fact::Request;
        QTest::newRow("logos") << Fact::Logo;
        QTest::newRow("gains") << Fact::Gain;
        QTest::newRow("guides") << Fact::Guide;
        QTest::newRow("archives") << Fact::Catchup;
    }

private slots:
    void factsBeyondTheBoundGoFromTheLastFavourites_data() { addFacts(); }

    // Three facts of 1.5 MiB each in a file read up to 4 MiB: the favourites higher in the
    // list keep theirs.
    void factsBeyondTheBoundGoFromTheLastFavourites()
    {
        QFETCH(Fact, fact);
        TempDataDir data;
        data.writeRadioCatalogue({});
        const qsizetype bytes = boundOf(fact) * 3 / 8;
        {
            FavouritesStore store(data.path());
            store.load();
            for (const char station : {'a', 'b', 'c'})
                addWithFact(store, fact, station, bytes);
        }
        QVERIFY(data.read(fileOf(fact)).size() <= boundOf(fact));
        FavouritesStore reopened(data.path());
        reopened.load();
        QCOMPARE(reopened.stations().count(), 3);
        QVERIFY(hasFact(reopened, fact, linkOf(fact, 'a', bytes)));
        QVERIFY(hasFact(reopened, fact, linkOf(fact, 'b', bytes)));
        QVERIFY(!hasFact(reopened, fact, linkOf(fact, 'c', bytes)));
    }

    void factLargerThanItsFileIsNotWritten_data() { addFacts(); }

    void factLargerThanItsFileIsNotWritten()
    {
        QFETCH(Fact, fact);
        TempDataDir data;
        data.writeRadioCatalogue({});
        const qsizetype huge = boundOf(fact) + 1;
        {
            FavouritesStore store(data.path());
            store.load();
            addWithFact(store, fact, 'a', huge);
            addWithFact(store, fact, 'b', 10);
        }
        QVERIFY(data.read(fileOf(fact)).size() <= boundOf(fact));
        FavouritesStore reopened(data.path());
        reopened.load();
        QVERIFY(!hasFact(reopened, fact, linkOf(fact, 'a', huge)));
        QVERIFY(hasFact(reopened, fact, linkOf(fact, 'b', 10)));
    }

    void oversizedFileGivesWhatFits_data() { addFacts(); }

    // As an older version could write it: the lines within the bound are read, the rest not.
    void oversizedFileGivesWhatFits()
    {
        QFETCH(Fact, fact);
        TempDataDir data;
        const QByteArray first = linkOf(fact, 'a', 10);
        const QByteArray second = linkOf(fact, 'b', 10);
        const QByteArray beyond = linkOf(fact, 'c', 10);
        data.writeCategory(FavouritesCategory, {{"A", first}, {"B", second}, {"C", beyond}});
        const QByteArray value = "http://127.0.0.1/fact";
        // One line longer than the whole bound, in its value or (for a gain) its link.
        const QByteArray filler = lineOf(fact, linkOf(fact, 'z', boundOf(fact)), QByteArray(boundOf(fact), 'f'));
        data.write(fileOf(fact), lineOf(fact, first, value) + lineOf(fact, second, value) + filler
                                     + lineOf(fact, beyond, value));
        FavouritesStore store(data.path());
        store.load();
        QVERIFY(hasFact(store, fact, first));
        QVERIFY(hasFact(store, fact, second));
        QVERIFY(!hasFact(store, fact, beyond));
    }
};

QTEST_GUILESS_MAIN(TestFavouriteSideFiles)
#include "test_favourite_side_files.moc"
