#include "OutsideLink.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// The desktop entry offers the player for what it opens: valid as the desktop's tools read
// it, passing links and files to it, and naming the same types the player tells the bus.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private:
    const QString m_path = QStringLiteral(QUILLO_DESKTOP_ENTRY);

    QString entry(const QString &key) const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.sliced(key.size() + 1));
        }
        return {};
    }

private slots:
    void passesDesktopFileValidate()
    {
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {m_path});
        QVERIFY(validate.waitForFinished(30000));
        const QByteArray output = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitCode() == 0 && output.isEmpty(), output.constData());
    }

    void opensLinksAndTheTypesTheBusNames()
    {
        QCOMPARE(entry(QStringLiteral("Exec")), QStringLiteral("quillo %U"));
        QStringList expected = OpenableMimeTypes();
        for (const char *scheme : {"icy", "icyx", "mms", "mmsh", "rtsp"})
            expected.append(QStringLiteral("x-scheme-handler/") + QLatin1String(scheme));
        QCOMPARE(entry(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts), expected);
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktop_entry.moc"
