/*
 * Checks that each committed .ts file holds every text the program currently has. The update
 * script is run with lupdate over temporary copies of both translation files, which leaves the
 * committed ones untouched. textsOf reads the updated copy and the committed file into sets of
 * keys, and any key present only in the copy is reported as missing. The test is skipped when
 * lupdate is not installed.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString SourceDir = QStringLiteral(QUILLO_SOURCE_DIR);

// Every text a .ts file holds for the program: its context and its source, with the
// translator's disambiguation when there is one. Texts the file keeps as vanished or obsolete
// are not the program's any more.
QSet<QString> textsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file yields an empty set. For the updated copy the isEmpty check below catches
    // it; for the committed file, every text is then reported missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> texts;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString disambiguation;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A new context clears the name so that only the first name element after it is taken as
        // the context.
        if (xml.name() == u"context") {
            context.clear();
        } else if (xml.name() == u"name" && context.isEmpty()) {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Each message starts fresh, so a comment from the previous message is not carried
            // over to one without a comment.
            source.clear();
            disambiguation.clear();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            disambiguation = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // In a .ts message the translation element follows its source and comment, so both are
            // known by now.
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            // Unfinished translations are still counted: only whether a text is present matters
            // here, not whether it is translated.
            if (type == u"vanished" || type == u"obsolete")
                continue;
            QStringList parts{context, source};
            if (!disambiguation.isEmpty())
                parts.append(disambiguation);
            // For example, context "PlayerMenu" with source "Preferences..." gives "PlayerMenu |
            // Preferences...", and a disambiguation is appended as a third part.
            texts.insert(parts.join(QStringLiteral(" | ")));
        }
    }
    return texts;
}

} // namespace

class TestTranslationSources : public QObject
{
    Q_OBJECT

private slots:
    void everyTextOfTheProgramIsInEachTranslation_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Polish") << QStringLiteral("quillo_pl.ts");
        QTest::newRow("German") << QStringLiteral("quillo_de.ts");
    }

    void everyTextOfTheProgramIsInEachTranslation()
    {
        QFETCH(QString, file);
        const QString lupdate = QStringLiteral(QUILLO_LUPDATE);
        // lupdate's path is fixed at build time; without an executable there, the check is skipped
        // rather than failed.
        if (!QFileInfo(lupdate).isExecutable())
            QSKIP(qPrintable(lupdate + QStringLiteral(" is not installed (qt6-l10n-tools): the translations are not checked")));
        const QString committed = SourceDir + QStringLiteral("/translations/") + file;
        QVERIFY2(QFileInfo::exists(committed), qPrintable(committed));

        // The script updates copies of both files, as it would the real ones.
        QTemporaryDir copies;
        QVERIFY(copies.isValid());
        // Both files are copied because the script updates every translation in the directory it
        // is given.
        for (const QString &name : {QStringLiteral("quillo_pl.ts"), QStringLiteral("quillo_de.ts")})
            QVERIFY(QFile::copy(SourceDir + QStringLiteral("/translations/") + name, copies.filePath(name)));
        QProcess update;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUPDATE"), lupdate);
        update.setProcessEnvironment(environment);
        // lupdate reaches the script through LUPDATE in its environment; the script is given the
        // copies' directory as its argument.
        update.start(SourceDir + QStringLiteral("/scripts/update-translations"), {copies.path()});
        QVERIFY(update.waitForFinished(120000));
        QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0, update.readAllStandardError().constData());

        const QSet<QString> program = textsOf(copies.filePath(file));
        QVERIFY2(!program.isEmpty(), "lupdate found no texts");
        // A set difference: only texts the program has and the committed file lacks fail, while
        // extra entries in the committed file pass.
        QStringList missing = (program - textsOf(committed)).values();
        // Sorted so the failure message lists the texts in a stable order.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("translations/%1 lacks %2 text(s) of the program; run "
                                                              "scripts/update-translations and commit the files:\n  %3")
                                                   .arg(file)
                                                   .arg(missing.size())
                                                   .arg(missing.join(QStringLiteral("\n  ")))));
    }
};

QTEST_GUILESS_MAIN(TestTranslationSources)
#include "test_translation_sources.moc"
