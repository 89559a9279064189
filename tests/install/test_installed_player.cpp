#include "LinkCodec.h"
#include "ListFile.h"
#include "ProfileFile.h"
#include "RunProgram.h"
#include "WindowManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The player as a package installs it: "cmake --install" into a temporary prefix whose bin/
// cannot be written, started as users whose XDG_DATA_HOME are temporary directories, on a
// display of its own with a window manager, and driven with xdotool as a user would.
namespace {

const QString BuildDirectory = QStringLiteral(QUILLO_BUILD_DIR);
const QString PlayerTitle = QStringLiteral("^Quillo Vela \\(tv :: radio :: cams\\)$");
const QString PlaylistTitle = QStringLiteral("^Playlist$");
const QStringList CatalogueFiles = {"tv.dat", "sys1.dat", "radio.dat", "sys2.dat", "cams.dat", "sys3.dat", "quillomain.ver"};

// The "Add to favorites" button's middle, across from the window's left edge and up from
// its bottom: the bottom panel, 89 pixels high, holds the button at (304, 42), 86 x 23.
constexpr int AddToFavouritesX = 304 + 43;
constexpr int AddToFavouritesUp = 89 - (42 + 11);

// A step that returns what went wrong, as text; empty when nothing did.
#define VERIFY_RUN(step)                                                                                          \
    do {                                                                                                          \
        const QString failure = (step);                                                                           \
        QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                         \
    } while (false)

using Snapshot = QMap<QString, QByteArray>;

// Every file under a directory with its content.
Snapshot snapshot(const QString &directory)
{
    Snapshot files;
    const QDir root(directory);
    for (const QFileInfo &entry : root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            const Snapshot inner = snapshot(entry.filePath());
            for (auto file = inner.begin(); file != inner.end(); ++file)
                files.insert(entry.fileName() + u'/' + file.key(), file.value());
        } else {
            QFile file(entry.filePath());
            files.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
        }
    }
    return files;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray line(const QString &listFile, qsizetype index)
{
    const std::optional<LineList> lines = ReadListFile(listFile);
    return lines && index < lines->size() ? lines->at(index) : QByteArray("missing");
}

// One user of the machine: a home and a data home of their own.
struct User {
    QString home;
    QString dataHome;
    QString dataDirectory() const { return dataHome + QStringLiteral("/quillo-vela"); }
};

// Files of the player's under a directory, where it should have written none.
QStringList playerFilesIn(const QString &directory)
{
    QStringList found;
    for (const QString &name : snapshot(directory).keys()) {
        if (name.contains(u"quillo") || name.endsWith(u".dat") || name.endsWith(u".ver"))
            found.append(name);
    }
    return found;
}

QByteArray xdotool(const QStringList &arguments)
{
    const ProgramRun run = RunProgram(QStringLiteral("xdotool"), arguments, 30000);
    return run.finished && run.exitCode == 0 ? run.output.trimmed() : QByteArray();
}

} // namespace

class TestInstalledPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(WaitForWindowManager()); }

    void init()
    {
        m_prefix = std::make_unique<QTemporaryDir>();
        m_users = std::make_unique<QTemporaryDir>();
        const ProgramRun install = RunProgram(QStringLiteral(QUILLO_CMAKE_COMMAND),
                                              {"--install", BuildDirectory, "--prefix", m_prefix->path()}, 120000);
        QVERIFY2(install.finished && install.exitCode == 0, install.errors.constData());
        QVERIFY(QFile::setPermissions(bin(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                 | QFile::ReadOther | QFile::ExeOther));
        m_installed = snapshot(m_prefix->path());
        QCOMPARE(snapshot(share()), snapshot(BuildDirectory + "/share/quillo-vela"));
    }

    void cleanup()
    {
        QFile::setPermissions(bin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_prefix.reset();
        m_users.reset();
    }

    // The first start fills the user's directory from the bundled catalogue; the settings
    // read there select a station, which "Add to favorites" adds, and closing the window
    // writes favourites and settings back there, and nowhere else.
    void favouritesAndSettingsLandInTheUsersDirectory()
    {
        const User user = makeUser("first");
        writeFile(user.dataDirectory() + "/quillo.ini",
                  "[OPCJE]\r\nMainTop=20\r\nMainLeft=20\r\nMainWidth=480\r\nMainHeight=480\r\n"
                  "ListTop=20\r\nListLeft=600\r\nListWidth=269\r\nListHeight=480\r\nPage=0\r\ntv=1\r\nlist=1\r\n");

        VERIFY_RUN(runPlayer(user, AddFavourite));

        for (const QString &name : CatalogueFiles)
            QCOMPARE(readFile(user.dataDirectory() + u'/' + name), readFile(share() + u'/' + name));
        const QByteArray station = line(share() + "/tv.dat", 1);
        QCOMPARE(readFile(user.dataDirectory() + "/fav.dat"), readFile(share() + "/fav.dat") + station + "\r\n");
        const std::optional<LineList> links = ReadListFile(user.dataDirectory() + "/sys4.dat");
        QVERIFY(links);
        QCOMPARE(links->size(), ReadListFile(share() + "/sys4.dat")->size() + 1);
        QCOMPARE(DecodeStoredLink(links->at(links->size() - 1)), DecodeStoredLink(line(share() + "/sys1.dat", 1)));
        QCOMPARE(ProfileFile(user.dataDirectory() + "/quillo.ini").readInteger("OPCJE", "random", -1), 0);

        QCOMPARE(snapshot(m_prefix->path()), m_installed);
        QCOMPARE(playerFilesIn(user.home), QStringList());
    }

    void aSecondUserHasADirectoryOfTheirOwn()
    {
        const User first = makeUser("first");
        writeFile(first.dataDirectory() + "/fav.dat", "My station\r\n");
        writeFile(first.dataDirectory() + "/sys4.dat", line(share() + "/sys1.dat", 0) + "\r\n");
        VERIFY_RUN(runPlayer(first, JustClose));
        const Snapshot firstData = snapshot(first.dataDirectory());
        QCOMPARE(firstData.value("fav.dat"), QByteArray("My station\r\n"));

        const User second = makeUser("second");
        VERIFY_RUN(runPlayer(second, JustClose));

        QCOMPARE(readFile(second.dataDirectory() + "/fav.dat"), readFile(share() + "/fav.dat"));
        QVERIFY(QFile::exists(second.dataDirectory() + "/quillo.ini"));
        QCOMPARE(snapshot(first.dataDirectory()), firstData);
        QCOMPARE(snapshot(m_prefix->path()), m_installed);
    }

    // A package upgrade brings a new catalogue: the user's lists follow it, their favourites
    // stay.
    void upgradedPackageBringsItsCatalogueButNotTheFavourites()
    {
        const User user = makeUser("upgraded");
        writeFile(user.dataDirectory() + "/fav.dat", "My station\r\n");
        writeFile(user.dataDirectory() + "/sys4.dat", line(share() + "/sys1.dat", 0) + "\r\n");
        VERIFY_RUN(runPlayer(user, JustClose));
        const QByteArray favourites = readFile(user.dataDirectory() + "/fav.dat");
        const QByteArray favouriteLinks = readFile(user.dataDirectory() + "/sys4.dat");

        writeFile(share() + "/tv.dat", "Upgraded TV\r\n");
        writeFile(share() + "/sys1.dat", line(share() + "/sys1.dat", 0) + "\r\n");
        writeFile(share() + "/quillomain.ver", "upgraded-catalogue");
        VERIFY_RUN(runPlayer(user, JustClose));

        QCOMPARE(readFile(user.dataDirectory() + "/tv.dat"), QByteArray("Upgraded TV\r\n"));
        QCOMPARE(readFile(user.dataDirectory() + "/quillomain.ver"), QByteArray("upgraded-catalogue"));
        QCOMPARE(readFile(user.dataDirectory() + "/fav.dat"), favourites);
        QCOMPARE(readFile(user.dataDirectory() + "/sys4.dat"), favouriteLinks);
    }

private:
    enum Action { JustClose, AddFavourite };

    QString bin() const { return m_prefix->filePath("bin"); }
    QString share() const { return m_prefix->filePath("share/quillo-vela"); }

    User makeUser(const QString &name) const
    {
        const User user{m_users->filePath(name + "/home"), m_users->filePath(name + "/data")};
        QDir().mkpath(user.home);
        return user;
    }

    // Starts the installed player as the user, waits for its first activation (the
    // settings it restores show the playlist window), does the action and closes the
    // player window as the user would, through the window manager.
    QString runPlayer(const User &user, Action action)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", user.home);
        environment.insert("XDG_DATA_HOME", user.dataHome);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(variable);
        const QString settings = user.dataDirectory() + "/quillo.ini";
        if (!QFile::exists(settings))
            writeFile(settings, "[OPCJE]\r\nlist=1\r\n");

        QProcess player;
        player.setProcessEnvironment(environment);
        player.setProcessChannelMode(QProcess::ForwardedChannels);
        player.start(bin() + "/quillo", {});
        if (!player.waitForStarted())
            return QStringLiteral("the player did not start");
        const auto stop = qScopeGuard([&player] {
            if (player.state() != QProcess::NotRunning) {
                player.kill();
                player.waitForFinished();
            }
        });

        if (xdotool({"search", "--sync", "--onlyvisible", "--name", PlaylistTitle}).isEmpty())
            return QStringLiteral("the playlist window did not show");
        const QByteArray window = xdotool({"search", "--onlyvisible", "--name", PlayerTitle}).split('\n').first();
        if (window.isEmpty())
            return QStringLiteral("the player window did not show");
        if (action == AddFavourite) {
            const QByteArray geometry = xdotool({"getwindowgeometry", "--shell", window});
            const int height = QRegularExpression("HEIGHT=(\\d+)").match(QString::fromLatin1(geometry)).captured(1).toInt();
            if (height <= AddToFavouritesUp)
                return QStringLiteral("the player window has no height");
            xdotool({"mousemove", "--window", window, QString::number(AddToFavouritesX),
                     QString::number(height - AddToFavouritesUp), "click", "1"});
        }
        // The window manager may still be giving the focus to the playlist window, which
        // the same key would close instead: the player window is activated until it closes.
        for (int attempt = 0; attempt < 5 && player.state() != QProcess::NotRunning; ++attempt) {
            xdotool({"windowactivate", "--sync", window, "key", "alt+F4"});
            player.waitForFinished(6000);
        }
        if (player.state() != QProcess::NotRunning)
            return QStringLiteral("the player did not close");
        if (player.exitStatus() != QProcess::NormalExit || player.exitCode() != 0)
            return QStringLiteral("the player ended with exit code %1").arg(player.exitCode());
        return {};
    }

    std::unique_ptr<QTemporaryDir> m_prefix;
    std::unique_ptr<QTemporaryDir> m_users;
    Snapshot m_installed;
};

QTEST_MAIN(TestInstalledPlayer)
#include "test_installed_player.moc"
