/*
 * Tests how the player picks and applies its language. It checks reading the --language option,
 * the order in which the option, the settings file and the desktop are weighed, and that C,
 * English and untranslated locales load nothing. With a Translations object alive it checks the
 * window menus, the status line, Polish plural forms and the sleep menu. helpUnder runs the built
 * executable as a child process to check its --help text under a chosen LANG. start writes a
 * one-station catalogue and starts the fixture's player; the window tests call it after any
 * Translations object is made.
 */
#include "CommandLine.h"
#include "Language.h"
#include "PlaybackStatus.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "PlayerMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {


// quillo --help's output with these arguments, under the desktop language LANG.
QString helpUnder(const QString &lang, const QStringList &arguments = {})
{
    QProcess quillo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG in locale lookup, so any of them
    // inherited from the developer's shell would override the language under test.
    for (const QString &name : {QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"), QStringLiteral("LANGUAGE")})
        environment.remove(name);
    environment.insert(QStringLiteral("LANG"), lang);
    quillo.setProcessEnvironment(environment);
    quillo.start(QStringLiteral(QUILLO_EXECUTABLE), arguments + QStringList{QStringLiteral("--help")});
    // A timeout after 60 s or a non-zero exit yields an empty string, which fails the callers'
    // contains checks and their comparisons with HelpText().
    if (!quillo.waitForFinished(60000) || quillo.exitCode() != 0)
        return {};
    return QString::fromUtf8(quillo.readAllStandardOutput());
}

// The player started over a catalogue of one station a list, as the program starts.
void start(PlayerFixture &fixture)
{
    // Each category gets a single row, its stem followed by " one", with the link "link-1".
    fixture.dir.writeCatalogue(
        [](Category category) { return StationRows{{TempDataDir::stemOf(category) + " one", "link-1"}}; },
        TempDataDir::Links::Plain);
    // Callers read menus and the status line, which they expect only after the first activation.
    QVERIFY(fixture.start()->isFirstActivationDone());
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void languageOptionIsRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code");
        // A link alone carries no language: the nullopt result becomes an empty string through
        // value_or below.
        QTest::newRow("none") << QStringList{QStringLiteral("http://127.0.0.1/a.mp3")} << QString();
        QTest::newRow("separate") << QStringList{QStringLiteral("--language"), QStringLiteral("pl")} << QStringLiteral("pl");
        QTest::newRow("joined") << QStringList{QStringLiteral("--language=de")} << QStringLiteral("de");
        QTest::newRow("before a link") << QStringList{QStringLiteral("--language"), QStringLiteral("de"), QStringLiteral("a.m3u")}
                                       << QStringLiteral("de");
        // The option with no value after it gives no code, just as no option does.
        QTest::newRow("no code after it") << QStringList{QStringLiteral("--language")} << QString();
    }

    void languageOptionIsRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        // value_or maps nullopt to an empty string, so these rows cannot tell "no option" from an
        // empty code.
        QCOMPARE(LanguageArgument(arguments).value_or(QString()), code);
    }

    void languageCodeIsNotALinkToOpen()
    {
        // The code after --language is consumed with the option: with nothing else there is no
        // link, and a link after the pair is still found.
        QCOMPARE(LinkToOpen({QStringLiteral("--language"), QStringLiteral("pl")}, QStringLiteral("/")), std::nullopt);
        QCOMPARE(LinkToOpen({QStringLiteral("--language"), QStringLiteral("pl"), QStringLiteral("http://127.0.0.1/a.mp3")},
                            QStringLiteral("/")),
                 QStringLiteral("http://127.0.0.1/a.mp3"));
    }

    void optionBeatsSettingWhichBeatsDesktop()
    {
        // The option wins over the setting's "pl".
        QCOMPARE(ChosenLocale(QStringLiteral("de"), "pl").language(), QLocale::German);
        QCOMPARE(ChosenLocale(std::nullopt, "pl").language(), QLocale::Polish);
        // An empty option string counts as no option, so the setting decides.
        QCOMPARE(ChosenLocale(QString(), "pl").language(), QLocale::Polish);
        // With neither option nor setting, the desktop's locale is used.
        QCOMPARE(ChosenLocale(std::nullopt, {}), QLocale::system());
    }

    void englishAndCLoadNothing_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        // A language with no translation file behaves like English: nothing is loaded.
        QTest::newRow("untranslated") << QLocale(QLocale::French);
    }

    void englishAndCLoadNothing()
    {
        QFETCH(QLocale, locale);
        const Translations translations(locale);
        QVERIFY(!translations.translatesProgram());
        // With nothing loaded, translate returns the source text unchanged.
        QCOMPARE(QCoreApplication::translate("PlayerMenu", "Preferences..."), QStringLiteral("Preferences..."));
    }

    // The tests run under the C locale (the suite's environment): the window reads as the
    // English it is written in, whatever the developer's desktop speaks.
    void windowIsEnglishUnderC()
    {
        // Precondition for the English expectations below; under another desktop language they
        // would not hold.
        QCOMPARE(QLocale::system().language(), QLocale::C);
        PlayerFixture fixture;
        start(fixture);
        QCOMPARE(MenuCaptions(fixture.player()->windowMenu()).mid(0, 4),
                 (QStringList{"Find stations...", "TV guide...", "What played", "Record"}));
        QCOMPARE(fixture.player()->statusText(), QStringLiteral("  Status: Database loaded."));
    }

    void windowSpeaksTheLanguageLoaded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("preferences");
        QTest::addColumn<QString>("playing");
        QTest::newRow("Polish") << QStringLiteral("pl")
                                << QStringList{"Znajd\u017a stacje...", "Przewodnik TV...", "Historia odtwarzania", "Nagrywaj"}
                                << QStringLiteral("Preferencje...") << QStringLiteral("  Status: Odtwarzanie");
        QTest::newRow("German") << QStringLiteral("de")
                                << QStringList{"Sender suchen...", "Programmf\u00fchrer...", "Gespielte Titel", "Aufnehmen"}
                                << QStringLiteral("Einstellungen...") << QStringLiteral("  Status: Wiedergabe");
    }

    void windowSpeaksTheLanguageLoaded()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, menu);
        QFETCH(QString, preferences);
        QFETCH(QString, playing);
        // The Translations object is made before the player so that every text is created in that
        // language; it lives until the end of the test.
        const Translations translations{QLocale(code)};
        QVERIFY(translations.translatesProgram());
        PlayerFixture fixture;
        start(fixture);
        PlayerMenu &windowMenu = fixture.player()->windowMenu();
        QCOMPARE(MenuCaptions(windowMenu).mid(0, 4), menu);
        QCOMPARE(MenuItem(windowMenu, QStringLiteral("Preferences1"))->text(), preferences);
        // What the engine says of a station that plays, as the status line shows it.
        PlaybackStatus status;
        // The status text the engine reports for playback goes through the fixture's media player,
        // and the status line must show it translated, prefix included.
        status.playing();
        fixture.mediaPlayer().reportStatus(status.text());
        QCOMPARE(fixture.player()->statusText(), playing);
    }

    // The program reads its settings file once: the language it names is chosen from that
    // reading, before the first window is made, so every text is set in it.
    void theSettingsChooseTheLanguageBeforeAnyWindow()
    {
        PlayerFixture fixture;
        fixture.writeSettings("Language=de\r\n");
        std::optional<Translations> translations;
        // Stays -1 if the callback never runs, which then fails the comparison with 0.
        qsizetype windowsWhenRead = -1;
        PlayerSetup setup = fixture.setup();
        // Runs when the settings file is read: it records how many top-level widgets exist then
        // and loads the translation named by the Language setting, using the reading that shapes
        // the rest of startup.
        setup.settingsRead = [&](const PlayerSettings &settings) {
            windowsWhenRead = QApplication::topLevelWidgets().size();
            translations.emplace(QLocale(QString::fromLatin1(settings.text(Language))));
        };
        QVERIFY(fixture.start(setup)->isFirstActivationDone());
        // Zero windows at reading time proves the language was loaded before any window was made.
        QCOMPARE(windowsWhenRead, 0);
        QCOMPARE(MenuItem(fixture.player()->windowMenu(), QStringLiteral("Preferences1"))->text(),
                 QStringLiteral("Einstellungen..."));
        // The title is compared with the translation of its own source, so this holds whether or
        // not the German catalogue changes it.
        QCOMPARE(fixture.player()->windowTitle(), QCoreApplication::translate("TForm1", "Quillo Vela (tv :: radio :: cams)"));
        // Called explicitly while translations still lives; as a local declared later,
        // translations is destroyed before the fixture.
        fixture.drop();
    }

    void polishPluralsHaveTheirThreeForms_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Polish uses three forms: 1 takes the singular, 2 to 4 and 22 to 24 the second form, and
        // 5 to 21, including the teens such as 15, the third.
        QTest::newRow("1") << 1 << QStringLiteral("1 minuta");
        QTest::newRow("2") << 2 << QStringLiteral("2 minuty");
        QTest::newRow("5") << 5 << QStringLiteral("5 minut");
        QTest::newRow("22") << 22 << QStringLiteral("22 minuty");
        QTest::newRow("15") << 15 << QStringLiteral("15 minut");
    }

    void polishPluralsHaveTheirThreeForms()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        const Translations translations{QLocale(QLocale::Polish)};
        // %n is replaced by count, and count also chooses the plural form from the loaded
        // translation.
        QCOMPARE(QCoreApplication::translate("PlayerExtras", "%n minutes", nullptr, count), text);
    }

    void sleepMenuReadsInPolish()
    {
        const Translations translations{QLocale(QLocale::Polish)};
        PlayerFixture fixture;
        start(fixture);
        const QStringList captions = MenuCaptions(fixture.player()->application().extras().sleepMenu());
        // Both 15 and 90 take the third plural form; on failure, the captions are printed joined
        // by "|".
        QVERIFY2(captions.contains(QStringLiteral("15 minut")) && captions.contains(QStringLiteral("90 minut")),
                 qPrintable(captions.join(u'|')));
    }

    void helpFollowsTheDesktopUnlessTheOptionSaysOtherwise()
    {
        const QString polish = QStringLiteral("odtw\u00f3rz bie\u017c\u0105c\u0105 stacj\u0119");
        const QString german = QStringLiteral("den aktuellen Sender abspielen");
        const QString underPolish = helpUnder(QStringLiteral("pl_PL.UTF-8"));
        QVERIFY2(underPolish.contains(polish), qPrintable(underPolish));
        // The option overrides a Polish desktop: the help is German with no Polish left.
        const QString overridden = helpUnder(QStringLiteral("pl_PL.UTF-8"), {QStringLiteral("--language"), QStringLiteral("de")});
        QVERIFY2(overridden.contains(german) && !overridden.contains(polish), qPrintable(overridden));
        // English, byte for byte what it is with no translation at all.
        QCOMPARE(helpUnder(QStringLiteral("C")), HelpText());
        // --language=en overrides a Polish desktop back to the untranslated text.
        QCOMPARE(helpUnder(QStringLiteral("pl_PL.UTF-8"), {QStringLiteral("--language=en")}), HelpText());
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
