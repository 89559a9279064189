/*
 * Runs the built quillo executable as a child process, once for each row of arguments, and checks
 * that it ends normally with exit code 0, writes nothing to standard error, and prints text that
 * starts with one expected string and contains another. The child gets the test's environment
 * minus both display variables and with the xcb platform forced, so a run that tried to open a
 * window would have no display to reach and would not pass these checks.
 */
#include <QProcess>
#include <QTest>

// quillo --help and --version, run as a user runs them: they print their text and end with
// success, without a window, and so without needing a display.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the arguments, the text the output must begin with, and text it must hold
    // anywhere; an empty "holds" means the output must be exactly "begins".
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QString>("holds");

        const QString usage = QStringLiteral("Usage: quillo [OPTION]\n");
        const QString key = QStringLiteral("\n  S, Ctrl+Space    stop\n");
        QTest::newRow("--help") << QStringList{"--help"} << usage << key;
        QTest::newRow("-h") << QStringList{"-h"} << usage << key;
        QTest::newRow("--help names the Record key") << QStringList{"--help"} << usage
                                                     << QStringLiteral("\n  R                record the station playing, or stop recording\n");
        QTest::newRow("--help says what keeping the next station ready costs")
            << QStringList{"--help"} << usage << QStringLiteral("stream's bandwidth while it is on, and the station counts it as a listener.\n");
        // The toolkit's own option and its value come before --help, and the help text must still
        // be printed.
        QTest::newRow("--help after an option of the toolkit") << QStringList{"-platform", "xcb", "--help"} << usage << key;
        // QUILLO_VERSION is joined to the literal at build time; the empty "holds" makes this row
        // demand exactly the version line.
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("quillo (Quillo Vela) " QUILLO_VERSION "\n")
                                   << QString();
    }

    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, begins);
        QFETCH(QString, holds);
        QProcess quillo;
        // Both display variables go, whichever one the test itself runs under.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        quillo.setProcessEnvironment(environment);
        quillo.start(QStringLiteral(QUILLO_EXECUTABLE), arguments);
        // A child that hangs fails after 30 seconds instead of blocking the test run.
        QVERIFY(quillo.waitForFinished(30000));
        const QString output = QString::fromUtf8(quillo.readAllStandardOutput());
        QCOMPARE(quillo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quillo.exitCode(), 0);
        // Any warning the toolkit prints, display-related ones included, fails the row.
        QCOMPARE(QString::fromUtf8(quillo.readAllStandardError()), QString());
        // The printed output becomes the failure message, so a mismatch shows what was actually
        // printed.
        QVERIFY2(output.startsWith(begins), qPrintable(output));
        QVERIFY2(output.contains(holds), qPrintable(output));
        // QString::contains with an empty string is always true, so for the version row only this
        // exact comparison checks anything beyond the start.
        if (holds.isEmpty())
            QCOMPARE(output, begins);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
