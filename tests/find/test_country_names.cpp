/*
 * Checks, row by row, that CountryNames turns what a listener types into a country code for a
 * given locale, and that its list of names for the completer holds each name once. The data slot
 * builds rows of a locale, the text typed, whether a code is expected, and that code. The test
 * slot builds a CountryNames for the row's locale and compares the optional result of codeFor with
 * them. The rows cover case, surrounding spaces, accents, codes, names in the listener's language
 * and in English, and inputs that must give no code.
 */
#include "CountryNames.h"

#include <QTest>

// What a listener types in the Radio tab's Country box, and the code searched for.
class TestCountryNames : public QObject
{
    Q_OBJECT

private slots:
    // Empty and blank text count as known with an empty code. A search with no country is thus
    // told apart from a name that matches nothing, which gives no value at all.
    void typedCountryGivesItsCode_data()
    {
        QTest::addColumn<QLocale>("listenersLocale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("code");

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale french(QLocale::French, QLocale::France);

        QTest::newRow("name") << english << QStringLiteral("Germany") << true << QStringLiteral("DE");
        QTest::newRow("name in small letters") << english << QStringLiteral("germany") << true << QStringLiteral("DE");
        QTest::newRow("name in capitals, spaced") << english << QStringLiteral("  GERMANY ") << true << QStringLiteral("DE");
        QTest::newRow("code") << english << QStringLiteral("DE") << true << QStringLiteral("DE");
        QTest::newRow("code in small letters") << english << QStringLiteral("de") << true << QStringLiteral("DE");
        QTest::newRow("two-word name") << english << QStringLiteral("united kingdom") << true << QStringLiteral("GB");
        // Georgia's code GE is also the first two letters of Germany, so this row fails if text
        // were matched to a code by a name's beginning.
        QTest::newRow("the country whose code Germany's name begins with")
            << english << QStringLiteral("Georgia") << true << QStringLiteral("GE");
        QTest::newRow("accents where the name has none") << english << QStringLiteral("Réunion") << true << QStringLiteral("RE");
        QTest::newRow("\"and\" in a name") << english << QStringLiteral("Bosnia and Herzegovina") << true << QStringLiteral("BA");
        QTest::newRow("empty: no country asked for") << english << QString() << true << QString();
        QTest::newRow("blank: no country asked for") << english << QStringLiteral("   ") << true << QString();

        QTest::newRow("German listener, German name") << german << QStringLiteral("Deutschland") << true << QStringLiteral("DE");
        QTest::newRow("German listener, neighbour's German name")
            << german << QStringLiteral("Österreich") << true << QStringLiteral("AT");
        QTest::newRow("German listener, without the umlaut")
            << german << QStringLiteral("osterreich") << true << QStringLiteral("AT");
        QTest::newRow("German listener, English name") << german << QStringLiteral("Switzerland") << true << QStringLiteral("CH");
        QTest::newRow("French listener, French name") << french << QStringLiteral("Suisse") << true << QStringLiteral("CH");
        QTest::newRow("French listener, accents left out") << french << QStringLiteral("la reunion") << true << QStringLiteral("RE");
        // The same name Deutschland is known to a German listener but not to an English one. The
        // locale adds its own language's names to the English ones, not every language's.
        QTest::newRow("English listener, German name unknown")
            << english << QStringLiteral("Deutschland") << false << QString();

        // Only whole names match. The start of a name, an unused two-letter code, a numeric region
        // code and a union of countries all give no value.
        QTest::newRow("part of a name") << english << QStringLiteral("Germ") << false << QString();
        QTest::newRow("no such country") << english << QStringLiteral("Atlantis") << false << QString();
        QTest::newRow("two letters of no country") << english << QStringLiteral("XX") << false << QString();
        QTest::newRow("a region's number") << english << QStringLiteral("150") << false << QString();
        QTest::newRow("a union, not a country") << english << QStringLiteral("European Union") << false << QString();
    }

    void typedCountryGivesItsCode()
    {
        QFETCH(QLocale, listenersLocale);
        QFETCH(QString, typed);
        QFETCH(bool, known);
        QFETCH(QString, code);
        // codeFor returns an empty optional for text that matches no country, so has_value alone
        // carries the known column. The code is dereferenced only when one is expected.
        const std::optional<QString> found = CountryNames(listenersLocale).codeFor(typed);
        QCOMPARE(found.has_value(), known);
        if (known)
            QCOMPARE(*found, code);
    }

    // The completer offers the names in English and in the listener's language, each once.
    void namesOfferedInBothLanguages()
    {
        // With a German locale, the English and German names each appear once. The region World is
        // left out, and Österreich is expected ahead of Schweiz in the offered order.
        const QStringList names = CountryNames(QLocale(QLocale::German, QLocale::Germany)).names();
        QCOMPARE(names.count(QStringLiteral("Germany")), 1);
        QCOMPARE(names.count(QStringLiteral("Deutschland")), 1);
        QCOMPARE(names.count(QStringLiteral("Österreich")), 1);
        QVERIFY(!names.contains(QStringLiteral("World")));
        QVERIFY(names.indexOf(QStringLiteral("Österreich")) < names.indexOf(QStringLiteral("Schweiz")));
    }
};

// No QApplication is created; the slots use only QLocale and CountryNames.
QTEST_APPLESS_MAIN(TestCountryNames)
#include "test_country_names.moc"
