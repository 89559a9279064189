/*
 * Assembles the package once in initTestCase into a temporary directory, keeps its path in
 * m_package and extracts it under root/, so every later test depends on that step succeeding. The
 * tests then inspect the package through dpkg-deb, its control fields through controlField, and
 * the extracted files through gzip, QXmlStreamReader and external validators, each run by
 * RunProgram.
 */
#include "RunProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Assembles the Debian package from this build tree, as scripts/build-package does from its
// Release build, and reads it back with dpkg-deb and the checkers a distribution runs.
namespace {

const QString BuildDirectory = QStringLiteral(QUILLO_BUILD_DIR);
const QString AssembleScript = QStringLiteral(QUILLO_SOURCE_DIR "/packaging/assemble-deb");
const QByteArray ProjectVersion = QUILLO_VERSION;

// Every file of the package with its mode: nothing for a user's directory, no build or
// test leftovers.
QMap<QString, QString> expectedFiles()
{
    // Modes as dpkg-deb -c prints them in its first column.
    const QString program = QStringLiteral("-rwxr-xr-x");
    const QString data = QStringLiteral("-rw-r--r--");
    QMap<QString, QString> files{
        {"./usr/bin/quillo", program},
        {"./usr/bin/quillo-catalogue", program},
        {"./usr/share/applications/quillo-vela.desktop", data},
        {"./usr/share/metainfo/quillo-vela.metainfo.xml", data},
        {"./usr/share/icons/hicolor/scalable/apps/quillo-vela.svg", data},
        {"./usr/share/icons/hicolor/48x48/apps/quillo-vela.png", data},
        {"./usr/share/icons/hicolor/128x128/apps/quillo-vela.png", data},
        {"./usr/share/man/man1/quillo.1.gz", data},
        {"./usr/share/man/man1/quillo-catalogue.1.gz", data},
        {"./usr/share/doc/quillo-vela/copyright", data},
        {"./usr/share/doc/quillo-vela/changelog.gz", data},
    };
    for (const char *name : {"tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat", "fav.dat",
                             "sys4.dat", "quillomain.ver"})
        files.insert(QStringLiteral("./usr/share/quillo-vela/") + QLatin1String(name), data);
    // A tree built with shared libraries carries them in the package's private folder.
    for (const QString &library : QStringLiteral(QUILLO_PRIVATE_LIBRARY_FILES).split(u',', Qt::SkipEmptyParts))
        files.insert(library, data);
    return files;
}

// Returns capture group 1 of the first match, or empty bytes when nothing matches; MultilineOption
// makes ^ match at the start of each line.
QByteArray firstMatch(const QByteArray &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(QString::fromUtf8(text)).captured(1).toUtf8();
}

} // namespace

class TestDebianPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The script prints the package's path on standard output, and its trimmed output is taken
        // as that path.
        const ProgramRun assembled = RunProgram(AssembleScript, {BuildDirectory, m_dir.filePath("out")}, 240000);
        QVERIFY2(assembled.finished && assembled.exitCode == 0, assembled.errors.constData());
        m_package = QString::fromLocal8Bit(assembled.output.trimmed());

        // The package's files are unpacked under root/ for the tests that read them.
        const ProgramRun extracted = RunProgram("dpkg-deb", {"-x", m_package, m_dir.filePath("root")});
        QVERIFY2(extracted.finished && extracted.exitCode == 0, extracted.errors.constData());
    }

    void packageIsNamedAfterItsVersionAndArchitecture()
    {
        const ProgramRun architecture = RunProgram("dpkg", {"--print-architecture"});
        QCOMPARE(QFileInfo(m_package).fileName(),
                 "quillo-vela_" + ProjectVersion + "_" + architecture.output.trimmed() + ".deb");
        QVERIFY(QFile::exists(m_package));
    }

    void packageHoldsExactlyTheInstalledFiles()
    {
        const ProgramRun listing = RunProgram("dpkg-deb", {"-c", m_package});
        QVERIFY(listing.finished && listing.exitCode == 0);
        QMap<QString, QString> files;
        for (const QByteArray &line : listing.output.split('\n')) {
            // dpkg-deb -c lines have mode, owner/group, size, date, time and path; shorter lines,
            // such as the empty one after the last newline, are skipped.
            const QStringList columns = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
            if (columns.size() < 6)
                continue;
            QCOMPARE(columns[1], QStringLiteral("root/root"));
            // Directories only need mode 755; every other entry goes into the map compared exactly
            // below, so both an extra file and a missing file fail.
            if (columns[0].startsWith(u'd'))
                QCOMPARE(columns[0], QStringLiteral("drwxr-xr-x"));
            else
                files.insert(columns[5], columns[0]);
        }
        QCOMPARE(files, expectedFiles());
    }

    void controlFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("Package") << "Package" << QByteArray("quillo-vela");
        QTest::newRow("Version") << "Version" << ProjectVersion;
        QTest::newRow("Section") << "Section" << QByteArray("video");
        QTest::newRow("Priority") << "Priority" << QByteArray("optional");
    }

    void controlFields()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, value);
        // Each call runs dpkg-deb again for the one field.
        QCOMPARE(controlField(field), value);
    }

    // Computed from the binaries, plus what the player opens at run time: libmpv at the
    // first play, Qt's platform plugins for its first window.
    void dependsOnWhatThePlayerLoads_data()
    {
        QTest::addColumn<QByteArray>("package");
        for (const char *package : {"libc6", "libqt6core6", "libqt6widgets6", "libqt6network6", "libcurl4", "libssl3",
                                    "libmpv2", "qt6-qpa-plugins"})
            QTest::newRow(package) << QByteArray(package);
    }

    void dependsOnWhatThePlayerLoads()
    {
        QFETCH(QByteArray, package);
        QByteArrayList names;
        for (const QByteArray &dependency : controlField("Depends").split(','))
            names.append(dependency.trimmed().split(' ').first());
        QVERIFY2(names.contains(package), controlField("Depends").constData());
    }

    void descriptionHasASynopsisAndAnExplanation()
    {
        // The Description field comes back as several lines: a synopsis followed by an
        // explanation.
        const QByteArrayList lines = controlField("Description").split('\n');
        QVERIFY(lines.size() >= 4);
        // The synopsis must be non-empty, shorter than 80 characters and not end with a period.
        QVERIFY(!lines.first().isEmpty() && lines.first().size() < 80 && !lines.first().endsWith('.'));
        for (const QByteArray &line : lines.mid(1))
            QVERIFY2(line.startsWith(' ') && line.size() <= 80, line.constData());
    }

    // The release is named in four places; a release that forgets one of them ships a
    // package whose changelog or software-centre entry names another version.
    void everyPlaceNamesTheSameVersion()
    {
        const ProgramRun changelog =
            RunProgram("gzip", {"-dc", m_dir.filePath("root/usr/share/doc/quillo-vela/changelog.gz")});
        // The changelog's first entry opens with "quillo-vela (version)", and group 1 captures the
        // version.
        QCOMPARE(firstMatch(changelog.output, "^quillo-vela \\(([^)]*)\\)"), ProjectVersion);

        QFile metainfo(m_dir.filePath("root/usr/share/metainfo/quillo-vela.metainfo.xml"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        // Only the first release element is checked, which is taken as the current release.
        QCOMPARE(firstMatch(metainfo.readAll(), "<release version=\"([^\"]*)\""), ProjectVersion);
        QCOMPARE(controlField("Version"), ProjectVersion);
    }

    void metainfoShowsAScreenshotAndLaunchesTheDesktopEntry()
    {
        QFile file(m_dir.filePath("root/usr/share/metainfo/quillo-vela.metainfo.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString screenshot;
        QString launchable;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Only the first image is kept, while a later launchable replaces an earlier one.
            if (xml.name() == u"image" && screenshot.isEmpty())
                screenshot = xml.readElementText();
            else if (xml.name() == u"launchable")
                launchable = xml.readElementText();
        }
        // A parse error would end the loop early and leave the values read so far unchecked, so it
        // fails the test.
        QVERIFY(!xml.hasError());
        QVERIFY2(screenshot.startsWith("https://") && screenshot.endsWith(".png"), qPrintable(screenshot));
        QCOMPARE(launchable, QStringLiteral("quillo-vela.desktop"));
    }

    void lintianFindsNoErrorsOrWarnings()
    {
        const ProgramRun lintian = RunProgram("lintian", {m_package}, 180000);
        QVERIFY2(lintian.finished, "lintian did not run: scripts/install-deps --tests installs it");
        // Only error and warning tags fail; lintian's other tags are allowed.
        QCOMPARE(LinesStartingWith(lintian.output, "E: ") + LinesStartingWith(lintian.output, "W: "),
                 QList<QByteArray>());
    }

    void desktopEntryIsValid()
    {
        const ProgramRun validation =
            RunProgram("desktop-file-validate", {m_dir.filePath("root/usr/share/applications/quillo-vela.desktop")});
        QVERIFY2(validation.finished, "desktop-file-validate did not run");
        // The validator must print nothing on either stream, as well as exit with 0.
        QCOMPARE(validation.output + validation.errors, QByteArray());
        QCOMPARE(validation.exitCode, 0);
    }

    void metainfoHasNoErrors()
    {
        const ProgramRun validation = RunProgram(
            "appstreamcli", {"validate", "--no-net", m_dir.filePath("root/usr/share/metainfo/quillo-vela.metainfo.xml")});
        QVERIFY2(validation.finished, "appstreamcli did not run");
        // Only errors fail; other lines in appstreamcli's output are tolerated.
        QCOMPARE(LinesStartingWith(validation.output, "E: "), QList<QByteArray>());
    }

private:
    QByteArray controlField(const QString &name) const
    {
        // Trimming removes the trailing newline dpkg-deb prints after the value.
        return RunProgram("dpkg-deb", {"-f", m_package, name}).output.trimmed();
    }

    // Lives for the whole test case and holds the assembled package under out/ and its extraction
    // under root/.
    QTemporaryDir m_dir;
    QString m_package;
};

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "test_debian_package.moc"
