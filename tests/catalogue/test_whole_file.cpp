#include "TempDataDir.h"
#include "WholeFile.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

// Reading a whole file of this computer: only a regular file is opened, so that nothing named
// in a setting, a list or a cache can hold the reader (and a quit) on a FIFO or a device.
class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("regular file") << QStringLiteral("file") << true;
        QTest::newRow("FIFO without a writer") << QStringLiteral("fifo") << false;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("device") << QStringLiteral("device") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << false;
    }

    void readsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        TempDataDir dir;
        QString path = dir.filePath(QStringLiteral("named"));
        if (kind == u"file")
            dir.write("named", "bytes\n");
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            path = dir.path();
        else if (kind == u"device")
            path = QStringLiteral("/dev/zero");
        QCOMPARE(ReadWholeFile(path, 1024).has_value(), read);
        QFile file;
        QCOMPARE(OpenRegularFile(file, path).isEmpty(), read);
        QCOMPARE(file.isOpen(), read);
    }

    void refusesMoreThanItsBound()
    {
        TempDataDir dir;
        dir.write("named", QByteArray(100, 'x'));
        QCOMPARE(ReadWholeFile(dir.filePath(QStringLiteral("named")), 100), std::optional(QByteArray(100, 'x')));
        QCOMPARE(ReadWholeFile(dir.filePath(QStringLiteral("named")), 99), std::nullopt);
    }
};

QTEST_MAIN(TestWholeFile)
#include "test_whole_file.moc"
