#include "DirectoryChanges.h"
#include "FileFaults.h"
#include "FileSetInstall.h"
#include "TempDataDir.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace {

// The files of the directory that the install itself leaves there: none but the ones named.
QStringList filesIn(const TempDataDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A journal line as an install killed half-way leaves it: the file, and where its old content
// was copied, both named within the journal's folder.
QByteArray journalLine(const QString &name, const QString &copy)
{
    return name.toUtf8().toPercentEncoding() + '\t' + copy.toUtf8().toPercentEncoding() + '\n';
}

} // namespace

// Several files replaced as one, such as the favourites' names, links and request headers. A
// program killed between two of the renames would leave some files new and some old (every
// name then paired with another's link): the journal written before the renames lets the next
// start make them all old again.
class TestFileSetInstall : public QObject
{
    Q_OBJECT

private slots:
    // Whatever moment a kill comes at, anything but the files themselves that lies beside them
    // is named by a journal, so that the next start finds it; a journal being written is
    // found by its name alone.
    void aJournalNamesEverythingLeftBesideTheFiles()
    {
        TempDataDir dir;
        dir.write(QStringLiteral("names"), "old names\r\n");
        const DirectoryChanges changes(dir.path());
        QCOMPARE(InstallFilesTogether({{dir.filePath(QStringLiteral("names")), "new names\r\n"},
                                       {dir.filePath(QStringLiteral("links")), "new links\r\n"}}),
                 InstallResult::Installed);

        QSet<QString> present{QStringLiteral("names")};
        for (const QString &change : changes.read()) {
            const QString name = change.sliced(1);
            if (change.startsWith(u'+'))
                present.insert(name);
            else
                present.remove(name);
            const bool unnamed = std::any_of(present.cbegin(), present.cend(), [](const QString &file) {
                return file != u"names" && file != u"links" && !file.startsWith(InstallJournalName);
            });
            QVERIFY2(!unnamed || present.contains(InstallJournalName), qPrintable(change));
        }
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("new names\r\n"));
        QCOMPARE(filesIn(dir), (QStringList{"links", "names"}));
    }

    void aKilledInstallIsUndone_data()
    {
        QTest::addColumn<bool>("secondRenamed");
        QTest::newRow("killed after the first rename") << false;
        QTest::newRow("killed after the last rename") << true;
    }

    void aKilledInstallIsUndone()
    {
        QFETCH(bool, secondRenamed);
        TempDataDir dir;
        dir.write(QStringLiteral("names.x1.old"), "A\r\nB\r\n");
        dir.write(QStringLiteral("links.x2.old"), "la\r\nlb\r\n");
        dir.write(QStringLiteral("names"), "B\r\n");
        dir.write(QStringLiteral("links"), secondRenamed ? "lb\r\n" : "la\r\nlb\r\n");
        if (!secondRenamed)
            dir.write(QStringLiteral("requests.aB3dE9"), "staged, never renamed");
        else
            dir.write(QStringLiteral("requests"), "lb\treferrer\n");
        // A journal being rewritten when the kill came.
        dir.write(InstallJournalName + QStringLiteral(".Qx7kP2"), "names\n");
        dir.write(InstallJournalName, journalLine(QStringLiteral("names"), QStringLiteral("names.x1.old"))
                                          + journalLine(QStringLiteral("links"), QStringLiteral("links.x2.old"))
                                          + journalLine(QStringLiteral("requests"), {}));

        QVERIFY(RecoverInterruptedInstall(dir.path()));
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("A\r\nB\r\n"));
        QCOMPARE(dir.read(QStringLiteral("links")), QByteArray("la\r\nlb\r\n"));
        QVERIFY(!dir.exists(QStringLiteral("requests")));
        QCOMPARE(filesIn(dir), (QStringList{"links", "names"}));
        // Once done, the next start finds nothing to do.
        QVERIFY(RecoverInterruptedInstall(dir.path()));
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("A\r\nB\r\n"));
    }

    void aKilledInstallLeavesNothingBehind_data()
    {
        QTest::addColumn<QByteArray>("oldContent");
        QTest::addColumn<QByteArray>("newContent");
        // The child is ended at its first write past this many bytes into one file.
        const QByteArray small(100, 'n');
        const QByteArray large(4096, 'n');
        // Where the file system has no unnamed files, the staged contents lie beside the files.
        QTest::newRow("killed while it stages the new contents") << small << large;
        QTest::newRow("killed while it copies the old contents") << large << small;
    }

    // A kill is brought about at a known moment: the child that installs is ended by the
    // system at its first write past a file size, as a kill at that moment would end it.
    void aKilledInstallLeavesNothingBehind()
    {
        QFETCH(QByteArray, oldContent);
        QFETCH(QByteArray, newContent);
        TempDataDir dir;
        dir.write(QStringLiteral("names"), oldContent);
        dir.write(QStringLiteral("links"), oldContent);
        QFile::setPermissions(dir.filePath(QStringLiteral("names")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QFileDevice::Permissions before = QFile::permissions(dir.filePath(QStringLiteral("names")));

        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit noCoreDump{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCoreDump);
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit fileSize{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            InstallFilesTogether({{dir.filePath(QStringLiteral("names")), newContent},
                                  {dir.filePath(QStringLiteral("links")), newContent}});
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);

        QVERIFY(RecoverInterruptedInstall(dir.path()));
        QCOMPARE(filesIn(dir), (QStringList{"links", "names"}));
        QCOMPARE(dir.read(QStringLiteral("names")), oldContent);
        QCOMPARE(dir.read(QStringLiteral("links")), oldContent);
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("names"))), before);
    }

    // A rename that fails half-way puts the old contents back from their copies: the files
    // keep their own modes, not those of the copies, and no copy stays behind.
    void filesPutBackKeepTheirModes()
    {
        TempDataDir dir;
        dir.write(QStringLiteral("names"), "old names\r\n");
        dir.write(QStringLiteral("links"), "old links\r\n");
        const QString names = dir.filePath(QStringLiteral("names"));
        QFile::setPermissions(names, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const QFileDevice::Permissions before = QFile::permissions(names);
        if (!MakeIrreplaceable(dir.filePath(QStringLiteral("links"))))
            QSKIP("files can be given to another user only as root");
        {
            const WithoutRootPowers asAnyUser;
            QCOMPARE(InstallFilesTogether({{names, "new names\r\n"}, {dir.filePath(QStringLiteral("links")), "new links\r\n"}}),
                     InstallResult::NothingChanged);
        }
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("old names\r\n"));
        QCOMPARE(QFile::permissions(names), before);
        QCOMPARE(filesIn(dir), (QStringList{"links", "names"}));
    }

    // A journal only ever names files beside it.
    void aJournalNamingOtherFoldersTouchesNothing()
    {
        TempDataDir dir;
        TempDataDir elsewhere;
        elsewhere.write(QStringLiteral("precious"), "keep me");
        const QString relative = QDir(dir.path()).relativeFilePath(elsewhere.filePath(QStringLiteral("precious")));
        dir.write(InstallJournalName,
                  journalLine(elsewhere.filePath(QStringLiteral("precious")), {}) + journalLine(relative, {}));
        RecoverInterruptedInstall(dir.path());
        QCOMPARE(elsewhere.read(QStringLiteral("precious")), QByteArray("keep me"));
    }
};

QTEST_GUILESS_MAIN(TestFileSetInstall)
#include "test_file_set_install.moc"
