#include "DataDirectoryLock.h"
#include "FileFaults.h"
#include "TempDataDir.h"

#include <QFile>
#include <QTest>

#include <optional>

namespace {

// What keeps a player from writing into its data directory.
enum class Obstacle { None, AnotherPlayer, FullDisk, ReadOnlyFolder };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

// One writer per data directory; a player that cannot write there says why: another player,
// or a folder where no lock file can be made.
class TestDataDirectoryLock : public QObject
{
    Q_OBJECT

private slots:
    void saysWhyItCannotWrite_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing in the way") << Obstacle::None << QString();
        QTest::newRow("another player") << Obstacle::AnotherPlayer << QStringLiteral("Another player uses this folder");
        QTest::newRow("a full disk") << Obstacle::FullDisk << QStringLiteral("The disk is full");
        QTest::newRow("a read-only folder") << Obstacle::ReadOnlyFolder << QStringLiteral("This folder cannot be written");
    }

    void saysWhyItCannotWrite()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, refusal);
        TempDataDir dir;
        std::optional<DataDirectoryLock> first;
        if (obstacle == Obstacle::AnotherPlayer)
            first.emplace(dir.path());
        if (obstacle == Obstacle::ReadOnlyFolder)
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        std::optional<DataDirectoryLock> lock;
        {
            std::optional<FileSizeLimit> fullDisk;
            if (obstacle == Obstacle::FullDisk)
                fullDisk.emplace(0);
            std::optional<WithoutRootPowers> asAnyUser;
            if (obstacle == Obstacle::ReadOnlyFolder)
                asAnyUser.emplace();
            lock.emplace(dir.path());
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(lock->isHeld(), refusal.isEmpty());
        QCOMPARE(lock->refusal(), refusal);
        // Nothing is left of a lock that could not be made.
        if (obstacle != Obstacle::None && obstacle != Obstacle::AnotherPlayer)
            QVERIFY(!dir.exists(QStringLiteral(".quillo-vela.lock")));
    }
};

QTEST_GUILESS_MAIN(TestDataDirectoryLock)
#include "test_data_directory_lock.moc"
