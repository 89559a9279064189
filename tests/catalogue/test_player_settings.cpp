#include "FileFaults.h"
#include "PlayerSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The one object that reads and writes the settings file: typed keys with their defaults,
// every byte it does not own kept, nothing written but by save().
class TestPlayerSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("quillo.ini")); }

    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { qRegisterMetaType<Setting>(); }
    void cleanup() { QFile::remove(path()); }

    void valuesAsTheFileGivesThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Setting>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("no file") << QByteArray() << MainLeft << 172;
        QTest::newRow("missing key") << QByteArray("[OPCJE]\r\nMainTop=5\r\n") << MainLeft << 172;
        QTest::newRow("set") << QByteArray("[OPCJE]\r\nMainLeft=-7\r\n") << MainLeft << -7;
        QTest::newRow("hexadecimal") << QByteArray("[OPCJE]\r\nMainTop=0x20\r\n") << MainTop << 32;
        QTest::newRow("garbage") << QByteArray("[OPCJE]\r\nMainTop=abc\r\n") << MainTop << 140;
        QTest::newRow("empty") << QByteArray("[OPCJE]\r\nLevelling=\r\n") << Levelling << 1;
        QTest::newRow("other section") << QByteArray("[Other]\r\ntv=3\r\n") << TvIndex << -1;
        QTest::newRow("beyond its range") << QByteArray("[OPCJE]\r\nRecordAfterMinutes=100000\r\n") << RecordAfterMinutes
                                          << 180;
        QTest::newRow("below its range") << QByteArray("[OPCJE]\r\nRecordBeforeMinutes=-3\r\n") << RecordBeforeMinutes << 0;
    }

    void valuesAsTheFileGivesThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(Setting, key);
        QFETCH(int, expected);
        if (!file.isEmpty())
            write(file);
        QCOMPARE(PlayerSettings(path()).integer(key), expected);
    }

    void textsAreTrimmedAndEmptyWhenMissing()
    {
        write("[OPCJE]\r\nUpdateServer=  stations.example \r\n");
        const PlayerSettings settings(path());
        QCOMPARE(settings.text(UpdateServer), QByteArray("stations.example"));
        QCOMPARE(settings.text(GuideSources), QByteArray());
    }

    // The sound output is a name of the media engine's, kept as it is; none means the default.
    void soundOutputIsKeptAsWritten_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no file") << QByteArray() << QByteArray();
        QTest::newRow("missing") << QByteArray("[OPCJE]\r\nNotify=1\r\n") << QByteArray();
        QTest::newRow("named") << QByteArray("[OPCJE]\r\nAudioDevice=pulse/alsa_output.usb-headset\r\n")
                               << QByteArray("pulse/alsa_output.usb-headset");
        QTest::newRow("garbage bytes") << QByteArray("[OPCJE]\r\nAudioDevice=\xff\x01 x\r\n") << QByteArray("\xff\x01 x");
    }

    void soundOutputIsKeptAsWritten()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, expected);
        if (!file.isEmpty())
            write(file);
        QCOMPARE(PlayerSettings(path()).text(AudioDevice), expected);
        PlayerSettings settings(path());
        QVERIFY(settings.saveChanges([&settings] { settings.setText(AudioDevice, "alsa/front"); }));
        QCOMPARE(PlayerSettings(path()).text(AudioDevice), QByteArray("alsa/front"));
        QVERIFY(read().contains("AudioDevice=alsa/front"));
    }

    // Nothing reaches the disk before save(); then the keys set change in place or join their
    // section, and everything else stays byte for byte.
    void writesOnlyWhenSavedKeepingEverythingElse()
    {
        const QByteArray around = "; note\n[Before]\nx=1\n[OPCJE]\nUnknownKey=kept\nNotify=0\n[After]\ny=2\n";
        write(around);
        PlayerSettings settings(path());
        settings.setOn(Notify, true);
        settings.setText(RecordFolder, "/srv/records");
        QCOMPARE(read(), around);
        QVERIFY(settings.save());
        QCOMPARE(read(), QByteArray("; note\n[Before]\nx=1\n[OPCJE]\nUnknownKey=kept\nNotify=1\nRecordFolder=/srv/records\r\n"
                                    "[After]\ny=2\n"));
    }

    // A text set to what it is adds no key: a file is not given keys it never had.
    void unchangedTextAddsNoKey()
    {
        PlayerSettings settings(path());
        settings.setText(GuideSources, "  ");
        QVERIFY(settings.save());
        QVERIFY(!read().contains("GuideSources"));
    }

    void changesAreToldOnceEach()
    {
        PlayerSettings settings(path());
        QSignalSpy changed(&settings, &PlayerSettings::changed);
        settings.setOn(Levelling, true);
        settings.setOn(Prefetch, true);
        settings.setOn(Prefetch, true);
        settings.setText(TvDirectories, "off");
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].value<Setting>(), Prefetch);
        QCOMPARE(changed[1][0].value<Setting>(), TvDirectories);
    }

    // A change that cannot be written is no change: the values stay, nobody hears of it, and
    // the file is as it was.
    void changesThatCannotBeWrittenAreNone()
    {
        write("[OPCJE]\r\nNotify=0\r\n");
        PlayerSettings settings(path());
        QSignalSpy changed(&settings, &PlayerSettings::changed);
        bool saved = true;
        {
            const FileSizeLimit fullDisk(4);
            saved = settings.saveChanges([&settings] {
                settings.setOn(Notify, true);
                settings.setText(RadioDirectories, "http://127.0.0.1:1/");
            });
        }
        QVERIFY(!saved);
        QVERIFY(!settings.isOn(Notify));
        QCOMPARE(settings.text(RadioDirectories), QByteArray());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(read(), QByteArray("[OPCJE]\r\nNotify=0\r\n"));

        QVERIFY(settings.saveChanges([&settings] { settings.setOn(Notify, true); }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(read(), QByteArray("[OPCJE]\r\nNotify=1\r\n"));
    }

    // A file that exists but could not be read is never replaced: it would lose what it holds.
    void unreadableFileIsNeverReplaced()
    {
        const QByteArray tooLarge = "[OPCJE]\r\nMainTop=20\r\n" + QByteArray(ProfileFile::MaxBytes, ';');
        write(tooLarge);
        PlayerSettings settings(path());
        QVERIFY(settings.readFailed());
        QCOMPARE(settings.integer(MainTop), 140);
        settings.setInteger(MainTop, 30);
        QVERIFY(!settings.save());
        QVERIFY(read() == tooLarge);
    }
};

QTEST_MAIN(TestPlayerSettings)
#include "test_player_settings.moc"
