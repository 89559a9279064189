/*
 * Tests where the player keeps its data and how a user's directory is filled from the bundled
 * catalogue in the share directory. `Places` builds a share folder and a user folder in one
 * temporary folder. `bundle` and `userHas` write files whose content names the file and a version,
 * so `userCatalogueVersion` can tell whether the user holds one whole catalogue. The tests check
 * when `ChooseDataDirectory` takes the executable's folder and when it takes the user's folder,
 * which `DataDirectory` derives from XDG_DATA_HOME or HOME. They also check when
 * `FillFromBundledCatalogue` copies the bundle, follows a newer or older bundle, keeps the user's
 * favourites, finishes an interrupted copy, and writes the seeded.ver mark.
 */
#include "DataDirectory.h"
#include "TempDataDir.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <future>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The catalogue files are compared as one set by `userCatalogueVersion`. The favourite files are
// the user's own, and every test expects them kept once the user has them.
const QStringList CatalogueFiles = {"tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat"};
const QStringList FavouriteFiles = {"fav.dat", "sys4.dat"};

// A share directory and a user's directory side by side in one temporary folder.
class Places
{
public:
    Places()
    {
        // Both folders exist before any test writes into them, so a user file can be placed before
        // the fill runs.
        QDir(m_dir.path()).mkpath("share");
        QDir(m_dir.path()).mkpath("user");
    }

    QString share() const { return m_dir.filePath("share"); }
    QString user() const { return m_dir.filePath("user"); }
    const TempDataDir &dir() const { return m_dir; }

    // Every file of a bundled catalogue, each holding its name and the version.
    void bundle(const QByteArray &version) const
    {
        for (const QString &name : CatalogueFiles + FavouriteFiles)
            m_dir.write("share/" + name, name.toLatin1() + " of " + version + "\r\n");
        // The version file has no line end, unlike the data files, and is compared byte for byte.
        m_dir.write("share/quillomain.ver", version);
    }

    // A user's directory as the player leaves it: a catalogue of the given version, the
    // user's own favourites and, unless empty, the bundled version it was seeded with.
    void userHas(const QByteArray &version, const QByteArray &seeded) const
    {
        for (const QString &name : CatalogueFiles)
            m_dir.write("user/" + name, name.toLatin1() + " of " + version + "\r\n");
        m_dir.write("user/quillomain.ver", version);
        for (const QString &name : FavouriteFiles)
            m_dir.write("user/" + name, "mine\r\n");
        // An empty `seeded` leaves no seeded.ver at all, which the rows without a mark need.
        if (!seeded.isEmpty())
            m_dir.write("user/seeded.ver", seeded);
    }

    // The version every catalogue file of the user's names; empty when they disagree.
    QByteArray userCatalogueVersion() const
    {
        QByteArray version;
        for (const QString &name : CatalogueFiles) {
            const QByteArray content = m_dir.read("user/" + name);
            const QByteArray prefix = name.toLatin1() + " of ";
            // chopped(2) drops the CR LF, so "tv.dat of demo-1\r\n" gives "demo-1". Content that
            // does not start with the file's own prefix gives "?".
            const QByteArray fileVersion = content.startsWith(prefix) ? content.mid(prefix.size()).chopped(2) : "?";
            // Returning empty on the first disagreement lets a test check for a mixed catalogue
            // with one compare against an empty value.
            if (!version.isEmpty() && fileVersion != version)
                return {};
            version = fileVersion;
        }
        return version;
    }

    QByteArray read(const QString &name) const { return m_dir.read(name); }

private:
    TempDataDir m_dir;
};

} // namespace

class TestDataDirectory : public QObject
{
    Q_OBJECT

private slots:
    void portableFolderIsTheExecutablesDirectory()
    {
        Places places;
        // The executable's folder holds a tv.dat of its own, which the test expects to make it the
        // data directory.
        places.dir().write("tv.dat", "mine\r\n");
        // The third argument is the user's directory, and it must not be created when the
        // executable's folder is chosen.
        QCOMPARE(ChooseDataDirectory(places.dir().path(), places.share(), places.dir().filePath("other")),
                 places.dir().path());
        QVERIFY(!places.dir().exists("other"));
    }

    void otherExecutableDirectoriesGiveTheUsers_data()
    {
        QTest::addColumn<QString>("executableDirectory");
        // Root may create files in /usr/bin: a writable folder without a catalogue is no
        // portable one.
        QTest::newRow("writable, no catalogue") << QString();
        // Not even root may create files in /proc.
        QTest::newRow("unwritable") << QStringLiteral("/proc");
    }

    void otherExecutableDirectoriesGiveTheUsers()
    {
        QFETCH(QString, executableDirectory);
        Places places;
        places.bundle("demo-1");
        QDir(places.dir().path()).mkpath("bin");
        // An empty row stands for a freshly made, writable bin folder inside the temporary folder.
        if (executableDirectory.isEmpty())
            executableDirectory = places.dir().filePath("bin");
        const QString user = "home/.local/share/quillo-vela";

        QCOMPARE(ChooseDataDirectory(executableDirectory, places.share(), places.dir().filePath(user)),
                 places.dir().filePath(user));
        // Choosing the user's directory also fills it from the share folder, while bin stays
        // empty.
        QCOMPARE(places.read(user + "/tv.dat"), QByteArray("tv.dat of demo-1\r\n"));
        QVERIFY(QDir(places.dir().filePath("bin")).isEmpty());
    }

    // This test program's folder holds no catalogue, so the user's directory is chosen.
    void userDirectoryFollowsXdgDataHome_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("expected");
        // "DATA" is a marker that is replaced below by an absolute path in the temporary folder. A
        // relative XDG_DATA_HOME is ignored, and HOME/.local/share is used as when it is unset.
        QTest::newRow("set") << QByteArray("DATA") << QStringLiteral("data/quillo-vela");
        QTest::newRow("unset") << QByteArray() << QStringLiteral("home/.local/share/quillo-vela");
        QTest::newRow("relative") << QByteArray("relative/data") << QStringLiteral("home/.local/share/quillo-vela");
    }

    void userDirectoryFollowsXdgDataHome()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, expected);
        TempDataDir dir;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        // The guard puts both variables back even when a failed QCOMPARE returns from the test
        // early.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldDataHome);
        });
        qputenv("HOME", dir.filePath("home").toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataHome == "DATA" ? dir.filePath("data").toLocal8Bit() : dataHome);

        QCOMPARE(DataDirectory(), dir.filePath(expected));
        // `DataDirectory` must also create the folder it names.
        QVERIFY(QFileInfo(dir.filePath(expected)).isDir());
    }

    void firstStartCopiesTheWholeBundle()
    {
        Places places;
        places.bundle("demo-1");
        FillFromBundledCatalogue(places.share(), places.user());
        for (const QString &name : CatalogueFiles + FavouriteFiles + QStringList{"quillomain.ver"})
            QCOMPARE(places.read("user/" + name), places.read("share/" + name));
        // After a first start, the mark names the bundled version that was copied.
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-1"));
    }

    void firstStartKeepsTheFavouritesAUserHas()
    {
        Places places;
        places.bundle("demo-1");
        // "Fav.dat" differs from the bundled "fav.dat" only in case. The user's file must be kept
        // and no lowercase copy added, while sys4.dat is still copied.
        places.dir().write("user/Fav.dat", "my favourite\r\n");
        FillFromBundledCatalogue(places.share(), places.user());
        QCOMPARE(places.read("user/Fav.dat"), QByteArray("my favourite\r\n"));
        QVERIFY(!places.dir().exists("user/fav.dat"));
        QCOMPARE(places.read("user/sys4.dat"), QByteArray("sys4.dat of demo-1\r\n"));
    }

    void catalogueFollowsTheBundleUntilTheUserUpdates_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<QByteArray>("seeded");
        QTest::addColumn<QByteArray>("bundled");
        QTest::addColumn<QByteArray>("expected");

        // Columns are the user's installed version, its seeded mark, the bundled version and the
        // outcome. When installed equals the mark, the user's catalogue follows the bundle up or
        // down; when it differs, it is an update the user installed and is kept.
        QTest::newRow("package upgraded, no update since") << QByteArray("demo-1") << QByteArray("demo-1")
                                                           << QByteArray("demo-2") << QByteArray("demo-2");
        QTest::newRow("package downgraded, no update since") << QByteArray("demo-2") << QByteArray("demo-2")
                                                             << QByteArray("demo-1") << QByteArray("demo-1");
        QTest::newRow("update installed since") << QByteArray("server-7") << QByteArray("demo-1")
                                                << QByteArray("demo-2") << QByteArray("server-7");
        QTest::newRow("same bundle") << QByteArray("demo-1") << QByteArray("demo-1") << QByteArray("demo-1")
                                     << QByteArray("demo-1");
        QTest::newRow("update installed, same bundle") << QByteArray("server-7") << QByteArray("demo-1")
                                                       << QByteArray("demo-1") << QByteArray("server-7");
        // The files and version already match the bundle but the mark is older, as after a follow
        // that stopped before writing the mark. The bundle is taken and the mark becomes demo-2.
        QTest::newRow("followed, stopped before its mark") << QByteArray("demo-2") << QByteArray("demo-1")
                                                           << QByteArray("demo-2") << QByteArray("demo-2");
        // Without a mark, a catalogue equal to the bundle counts as the bundle's and is marked
        // with its version.
        QTest::newRow("seeded without its mark") << QByteArray("demo-1") << QByteArray() << QByteArray("demo-1")
                                                 << QByteArray("demo-1");
        // Without a mark, a catalogue differing from the bundle is left as the user's own.
        QTest::newRow("no mark, the user's own catalogue") << QByteArray("mine-3") << QByteArray()
                                                           << QByteArray("demo-2") << QByteArray("mine-3");
    }

    void catalogueFollowsTheBundleUntilTheUserUpdates()
    {
        QFETCH(QByteArray, installed);
        QFETCH(QByteArray, seeded);
        QFETCH(QByteArray, bundled);
        QFETCH(QByteArray, expected);
        Places places;
        places.bundle(bundled);
        places.userHas(installed, seeded);

        FillFromBundledCatalogue(places.share(), places.user());

        QCOMPARE(places.userCatalogueVersion(), expected);
        QCOMPARE(places.read("user/quillomain.ver"), expected);
        // The mark becomes the bundled version exactly when the outcome is the bundle's catalogue;
        // otherwise it keeps what it held.
        QCOMPARE(places.read("user/seeded.ver"), expected == bundled ? bundled : seeded);
        for (const QString &name : FavouriteFiles)
            QCOMPARE(places.read("user/" + name), QByteArray("mine\r\n"));
    }

    void favouritesTheUserRemovedStayRemoved()
    {
        Places places;
        places.bundle("demo-2");
        places.userHas("demo-1", "demo-1");
        // Both favourite files are removed before the follow, and afterwards only the six
        // catalogue files may remain.
        for (const QString &name : FavouriteFiles)
            QVERIFY(QFile::remove(places.user() + '/' + name));

        FillFromBundledCatalogue(places.share(), places.user());

        QCOMPARE(places.userCatalogueVersion(), QByteArray("demo-2"));
        QCOMPARE(QDir(places.user()).entryList({"*.dat"}, QDir::Files, QDir::Name),
                 (QStringList{"cams.dat", "radio.dat", "sys1.dat", "sys2.dat", "sys3.dat", "tv.dat"}));
    }

    void missingCatalogueFileIsCopiedAgainOnlyFromItsOwnCatalogue_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<bool>("copied");
        QTest::newRow("the bundled catalogue") << QByteArray("demo-1") << true;
        // The bundled links would not match the names of the user's update.
        QTest::newRow("an update the user installed") << QByteArray("server-7") << false;
    }

    void missingCatalogueFileIsCopiedAgainOnlyFromItsOwnCatalogue()
    {
        QFETCH(QByteArray, installed);
        QFETCH(bool, copied);
        Places places;
        places.bundle("demo-1");
        places.userHas(installed, "demo-1");
        // sys1.dat comes back only while the user's catalogue is the bundled one. After an update
        // it stays missing, so the version check gives empty.
        QVERIFY(QFile::remove(places.user() + "/sys1.dat"));

        FillFromBundledCatalogue(places.share(), places.user());

        QCOMPARE(places.dir().exists("user/sys1.dat"), copied);
        QCOMPARE(places.userCatalogueVersion(), copied ? installed : QByteArray());
    }

    void interruptedFollowIsCompletedAtTheNextStart()
    {
        Places places;
        places.bundle("demo-2");
        places.userHas("demo-1", "demo-1");
        // The bundled sys3.dat is kept here and removed, so the first fill cannot finish: tv.dat
        // is already new, but both version files must still say demo-1. Putting the file back lets
        // the next fill complete and mark demo-2.
        const QByteArray cams = places.read("share/sys3.dat");
        QVERIFY(QFile::remove(places.share() + "/sys3.dat"));

        FillFromBundledCatalogue(places.share(), places.user());
        QCOMPARE(places.read("user/tv.dat"), QByteArray("tv.dat of demo-2\r\n"));
        QCOMPARE(places.read("user/quillomain.ver"), QByteArray("demo-1"));
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-1"));

        places.dir().write("share/sys3.dat", cams);
        FillFromBundledCatalogue(places.share(), places.user());
        QCOMPARE(places.userCatalogueVersion(), QByteArray("demo-2"));
        QCOMPARE(places.read("user/quillomain.ver"), QByteArray("demo-2"));
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-2"));
    }

    // A package upgrade replaces the bundle while a start copies it: what was copied is part
    // of one catalogue, part of the other, so it is not marked as the version read before;
    // the next start copies the new bundle again, whole, and marks that.
    void bundleReplacedWhileCopiedIsNotMarked()
    {
        Places places;
        places.bundle("demo-2");
        places.userHas("demo-1", "demo-1");
        const QString radio = places.share() + "/radio.dat";
        // A write lease on the bundled radio names holds the copy's open until the upgrade is
        // written: the copy then reads the new radio names, after the old TV names.
        const int held = ::open(QFile::encodeName(radio).constData(), O_RDWR);
        QVERIFY(held >= 0);
        const auto closeHeld = qScopeGuard([held] { ::close(held); });
        sigset_t leaseBroken;
        sigemptyset(&leaseBroken);
        // SIGRTMIN is the signal the kernel raises, through F_SETSIG below, when the copy's open
        // of radio.dat breaks the lease.
        sigaddset(&leaseBroken, SIGRTMIN);
        // Waited for by the thread below; a late one anywhere else is harmless.
        struct sigaction harmless = {}, before = {};
        harmless.sa_handler = [](int) {};
        harmless.sa_flags = SA_RESTART;
        QCOMPARE(::sigaction(SIGRTMIN, &harmless, &before), 0);
        // The signal is blocked before the thread starts so the thread inherits the mask, and
        // sigtimedwait can take it there without the handler running.
        QCOMPARE(pthread_sigmask(SIG_BLOCK, &leaseBroken, nullptr), 0);
        const auto restore = qScopeGuard([&leaseBroken, &before] {
            pthread_sigmask(SIG_UNBLOCK, &leaseBroken, nullptr);
            ::sigaction(SIGRTMIN, &before, nullptr);
        });
        std::promise<bool> leased;
        std::thread upgrade([&places, &leaseBroken, &leased, held] {
            // F_OWNER_TID sends the lease-break signal to this thread alone, not to whichever
            // thread of the process the kernel picks.
            const f_owner_ex self{F_OWNER_TID, static_cast<pid_t>(::gettid())};
            const bool holds = ::fcntl(held, F_SETOWN_EX, &self) == 0 && ::fcntl(held, F_SETSIG, SIGRTMIN) == 0
                && ::fcntl(held, F_SETLEASE, F_WRLCK) == 0;
            // The main thread starts the copy only after this value arrives, so the open it makes
            // is sure to hit the lease; without a lease the test fails instead.
            leased.set_value(holds);
            const timespec wait{10, 0};
            // The thread waits at most 10 seconds for the lease break; a timeout ends it without
            // writing demo-3.
            if (!holds || sigtimedwait(&leaseBroken, nullptr, &wait) < 0)
                return;
            // The catalogue files after radio.dat in the list, and the version file, get demo-3.
            // These are the files the copy has not read yet.
            for (const QString &name : CatalogueFiles.mid(CatalogueFiles.indexOf("radio.dat") + 1))
                places.dir().write("share/" + name, name.toLatin1() + " of demo-3\r\n");
            places.dir().write("share/quillomain.ver", "demo-3");
            const QByteArray newRadio = "radio.dat of demo-3\r\n";
            // radio.dat is rewritten through the held descriptor before the lease is released, so
            // the blocked open then reads demo-3.
            if (::ftruncate(held, 0) == 0 && ::pwrite(held, newRadio.constData(), newRadio.size(), 0) == newRadio.size())
                ::fcntl(held, F_SETLEASE, F_UNLCK);
        });
        if (!leased.get_future().get()) {
            upgrade.join();
            QFAIL("no lease on the bundled radio names");
        }
        FillFromBundledCatalogue(places.share(), places.user());
        upgrade.join();

        // The copy read tv.dat before the upgrade and radio.dat after it. The result is mixed, so
        // the mark keeps demo-1.
        QCOMPARE(places.read("user/tv.dat"), QByteArray("tv.dat of demo-2\r\n"));
        QCOMPARE(places.read("user/radio.dat"), QByteArray("radio.dat of demo-3\r\n"));
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-1"));

        // tv.dat and sys1.dat come before radio.dat in the list and still held demo-2. Writing
        // them makes the bundle wholly demo-3, which the next fill copies whole and marks.
        places.dir().write("share/tv.dat", "tv.dat of demo-3\r\n");
        places.dir().write("share/sys1.dat", "sys1.dat of demo-3\r\n");
        FillFromBundledCatalogue(places.share(), places.user());
        QCOMPARE(places.userCatalogueVersion(), QByteArray("demo-3"));
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-3"));
    }

    void noBundleLeavesTheUsersDirectoryAlone()
    {
        Places places;
        // The share folder exists but is empty, and the user's catalogue and mark must stay as
        // they were.
        places.userHas("demo-1", "demo-1");
        FillFromBundledCatalogue(places.share(), places.user());
        QCOMPARE(places.userCatalogueVersion(), QByteArray("demo-1"));
        QCOMPARE(places.read("user/seeded.ver"), QByteArray("demo-1"));
    }
};

QTEST_GUILESS_MAIN(TestDataDirectory)
#include "test_data_directory.moc"
