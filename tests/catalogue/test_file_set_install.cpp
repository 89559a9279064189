#include "DirectoryChanges.h"
#include "FileSetInstall.h"
#include "TempDataDir.h"

#include <QDir>
#include <QTest>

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
    void theJournalStandsOnlyWhileTheFilesAreRenamed()
    {
        TempDataDir dir;
        dir.write(QStringLiteral("names"), "old names\r\n");
        const DirectoryChanges changes(dir.path());
        QCOMPARE(InstallFilesTogether({{dir.filePath(QStringLiteral("names")), "new names\r\n"},
                                       {dir.filePath(QStringLiteral("links")), "new links\r\n"}}),
                 InstallResult::Installed);

        QStringList order;
        for (const QString &change : changes.read()) {
            if (change == u"+install.journal" || change == u"-install.journal" || change == u"+names" || change == u"+links")
                order.append(change);
        }
        QCOMPARE(order, (QStringList{"+install.journal", "+names", "+links", "-install.journal"}));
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
            dir.write(QStringLiteral("requests.x3.tmp"), "staged, never renamed");
        else
            dir.write(QStringLiteral("requests"), "lb\treferrer\n");
        dir.write(InstallJournalName, journalLine(QStringLiteral("names"), QStringLiteral("names.x1.old"))
                                          + journalLine(QStringLiteral("links"), QStringLiteral("links.x2.old"))
                                          + journalLine(QStringLiteral("requests"), {}));

        QVERIFY(RecoverInterruptedInstall(dir.path()));
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("A\r\nB\r\n"));
        QCOMPARE(dir.read(QStringLiteral("links")), QByteArray("la\r\nlb\r\n"));
        QVERIFY(!dir.exists(QStringLiteral("requests")));
        QVERIFY(!dir.exists(InstallJournalName));
        // Once done, the next start finds nothing to do.
        QVERIFY(RecoverInterruptedInstall(dir.path()));
        QCOMPARE(dir.read(QStringLiteral("names")), QByteArray("A\r\nB\r\n"));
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
