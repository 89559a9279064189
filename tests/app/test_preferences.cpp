/*
 * Qt Test cases open the Preferences window from a started player's window menu and check what it
 * reads from the settings file, what an apply writes back and what it refuses. Cases set the
 * starting keys through fixture->start or write a whole settings file before starting. They then
 * edit fields found by object name, call apply() or click a dialog button, and compare the file's
 * bytes and the application's live state. A refused value must leave the file byte for byte as it
 * was and show its reason in a label named after the field plus "Reason". A second
 * PlayerApplication on the same folder covers the mode where the window only shows values.
 */
#include "FindStationsWindow.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "PlayerMenu.h"
#include "PreferencesWindow.h"
#include "RecordControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <unistd.h>

namespace {

// Other sections, an unknown key and a comment around the keys the window writes.
const QByteArray SettingsAround = "; kept\n[Before]\nkey=1\n[OPCJE]\nUnknownKey=keep me\nRadioDirectory=\nNotify=0\n"
                                  "[After]\nx=y\n";

} // namespace

// Each case gets a new fixture in init, with one catalogue row per category, and drops it in
// cleanup.
class TestPreferences : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // Opens the window through the player's window menu, as a user would, and returns the menu's
    // window. Several cases call this again to reach a window that was already open or closed.
    PreferencesWindow &open(TForm1 &player)
    {
        player.windowMenu().openPreferences();
        return *player.windowMenu().preferencesWindow();
    }

    // The result is dereferenced without a check, so the name must match the object name of a
    // QLineEdit in the window.
    static QLineEdit &field(PreferencesWindow &window, const char *name)
    {
        return *window.findChild<QLineEdit *>(QLatin1String(name));
    }

    // A hidden reason label gives an empty string, so a case can tell no reason from a shown one.
    // The label's object name is the field's name plus "Reason".
    static QString reason(PreferencesWindow &window, const char *name)
    {
        const QLabel *label = window.findChild<QLabel *>(QLatin1String(name) + QStringLiteral("Reason"));
        return label->isHidden() ? QString() : label->text();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeCatalogue([](Category) { return StationRows{{"one", "link-1"}}; }, TempDataDir::Links::Plain);
    }

    void cleanup() { fixture.reset(); }

    void readsTheKeys()
    {
        // Keys are passed as lines ending in CR LF; RecordFolder points at the fixture's own
        // folder so it exists.
        fixture->start("RadioDirectory=http://127.0.0.1:1/\r\nTvDirectory=off\r\nRecordFolder=" + fixture->dir.path().toUtf8()
                       + "\r\nNotify=1\r\n");
        PreferencesWindow &window = open(*fixture->player());
        QCOMPARE(field(window, "RadioDirectory").text(), QStringLiteral("http://127.0.0.1:1/"));
        QCOMPARE(field(window, "TvDirectory").text(), QStringLiteral("off"));
        QCOMPARE(field(window, "RecordFolder").text(), fixture->dir.path());
        QVERIFY(window.findChild<QCheckBox *>(QStringLiteral("Notify"))->isChecked());
        QVERIFY(!field(window, "RadioDirectory").isReadOnly());
        // The first player writes the folder, so the read-only note is not created at all.
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("ReadOnlyNote")));
    }

    // Only the window's keys change, in place or at the end of their section (added lines end
    // as the player's own file does, in CR LF); every other byte stays. Notifications take effect at once.
    void writesTheKeysKeepingEverythingElse()
    {
        // SettingsAround ends its lines in LF alone; the expected bytes below show which lines
        // keep that.
        fixture->dir.write(settingsFileName(), SettingsAround);
        fixture->start();
        PreferencesWindow &window = open(*fixture->player());
        QCOMPARE(field(window, "RadioDirectory").text(), QString());
        field(window, "RadioDirectory").setText(QStringLiteral("http://127.0.0.1:8080, https://127.0.0.1:8443/"));
        field(window, "TvDirectory").setText(QStringLiteral("off"));
        field(window, "RecordFolder").setText(fixture->dir.path());
        window.findChild<QCheckBox *>(QStringLiteral("Notify"))->setChecked(true);
        // Levelling starts checked with no key in the file; unchecking it is what makes the key
        // get written.
        QVERIFY(window.findChild<QCheckBox *>(QStringLiteral("Levelling"))->isChecked());
        window.findChild<QCheckBox *>(QStringLiteral("Levelling"))->setChecked(false);
        window.findChild<QCheckBox *>(QStringLiteral("Prefetch"))->setChecked(true);
        window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();

        // RadioDirectory and Notify are rewritten in their own lines, keeping LF. TvDirectory,
        // RecordFolder, Levelling and Prefetch are new, so they come at the end of their section
        // before [After], each ending in CR LF. The comment, the other sections and UnknownKey
        // stay unchanged.
        QCOMPARE(fixture->dir.read(settingsFileName()),
                 "; kept\n[Before]\nkey=1\n[OPCJE]\nUnknownKey=keep me\n"
                 "RadioDirectory=http://127.0.0.1:8080, https://127.0.0.1:8443/\nNotify=1\nTvDirectory=off\r\nRecordFolder="
                     + fixture->dir.path().toUtf8() + "\r\nLevelling=0\r\nPrefetch=1\r\n[After]\nx=y\n");
        // Apply changes the live notifier, levelling and next-station prefetch without a restart.
        QVERIFY(fixture->player()->application().extras().notifies());
        QVERIFY(!fixture->player()->session().levels());
        QVERIFY(fixture->player()->session().keepsNextReady());
        // Apply leaves the window open; OK applies and closes it.
        QVERIFY(window.isVisible());
        window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!window.isVisible());
    }

    // The output kept is handed to the engines at start; one the engine does not list stays
    // shown as missing until another is chosen, in the window menu as in Preferences.
    void soundOutputIsChosenAndKept()
    {
        fixture->start("AudioDevice=pulse/gone\r\n");
        TForm1 &player = *fixture->player();
        // The kept output reaches both engines at start, as an audio-device option, even though no
        // engine lists it.
        QVERIFY(fixture->mediaPlayer().calls.contains(QStringLiteral("setOption audio-device=pulse/gone")));
        QVERIFY(fixture->realPlayer().calls.contains(QStringLiteral("setOption audio-device=pulse/gone")));
        auto *menu = player.windowMenu().findChild<QMenu *>(QStringLiteral("SoundOutput1"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        QStringList shown;
        for (const QAction *action : menu->actions())
            shown.append(action->text() + (action->isChecked() ? QStringLiteral(" *") : QString()));
        // The menu shows the default plus the kept output marked "(not there)" and checked, since
        // no listed output replaces it.
        QCOMPARE(shown, (QStringList{QStringLiteral("The system's default"), QStringLiteral("pulse/gone (not there) *")}));

        PreferencesWindow &window = open(player);
        auto *outputs = window.findChild<QComboBox *>(QStringLiteral("AudioDevice"));
        QCOMPARE(outputs->currentText(), QStringLiteral("pulse/gone (not there)"));
        // Index 0 is the system's default. Choosing it writes an empty key and tells the engine
        // "auto".
        outputs->setCurrentIndex(0);
        QVERIFY(window.apply());
        QVERIFY(fixture->dir.read(settingsFileName()).contains("AudioDevice=\r\n"));
        QCOMPARE(fixture->mediaPlayer().calls.last(), QStringLiteral("setOption audio-device=auto"));
        QVERIFY(player.session().soundOutput().isEmpty());
        emit menu->aboutToShow();
        // With the default chosen, the missing output no longer appears in the menu, leaving only
        // the checked default.
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(menu->actions().first()->isChecked());
    }

    // The language: the desktop's, or one of those offered, kept for the next start; a code
    // written by hand stays as it is until another is chosen.
    void languageIsChosenForTheNextStart()
    {
        fixture->start("Language=xx\r\n");
        PreferencesWindow &window = open(*fixture->player());
        auto *languages = window.findChild<QComboBox *>(QStringLiteral("Language"));
        QVERIFY(languages);
        QStringList offered;
        for (int i = 0; i < languages->count(); ++i)
            offered.append(languages->itemText(i));
        // The hand-written code "xx" is offered after the built-in languages and stays selected.
        QCOMPARE(offered, (QStringList{"System language", "English", "Polski", "Deutsch", "xx"}));
        QCOMPARE(languages->currentText(), QStringLiteral("xx"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("LanguageNote"))->text(), QStringLiteral("Takes effect at the next start."));
        QVERIFY(window.apply());
        // Applying without a change keeps "xx" in the file, not an empty or replaced value.
        QVERIFY(fixture->dir.read(settingsFileName()).contains("Language=xx\r\n"));

        languages->setCurrentIndex(languages->findText(QStringLiteral("Polski")));
        QVERIFY(window.apply());
        // Choosing a language by its display name writes its code, here "pl" for Polski; index 0,
        // the desktop's language, writes an empty key.
        QVERIFY(fixture->dir.read(settingsFileName()).contains("Language=pl\r\n"));
        languages->setCurrentIndex(0);
        QVERIFY(window.apply());
        QVERIFY(fixture->dir.read(settingsFileName()).contains("Language=\r\n"));
    }

    // A file that never named a language is not given the key by an apply.
    void languageKeyIsWrittenOnlyWhenChosen()
    {
        fixture->start();
        QVERIFY(open(*fixture->player()).apply());
        // With no Language key before, an apply with the default choice adds none.
        QVERIFY(!fixture->dir.read(settingsFileName()).contains("Language="));
    }

    // The margins of scheduled recordings: read, and written when changed.
    void writesTheRecordingMargins()
    {
        fixture->start("RecordAfterMinutes=10\r\n");
        PreferencesWindow &window = open(*fixture->player());
        QSpinBox &before = *window.findChild<QSpinBox *>(QStringLiteral("RecordBeforeMinutes"));
        QSpinBox &after = *window.findChild<QSpinBox *>(QStringLiteral("RecordAfterMinutes"));
        // With no key in the file, the before-margin shows 2 and the after-margin the file's 10.
        QCOMPARE(before.value(), 2);
        QCOMPARE(after.value(), 10);
        QVERIFY(window.apply());
        // Unchanged values are not written, even though apply succeeded.
        QVERIFY(!fixture->dir.read(settingsFileName()).contains("RecordBeforeMinutes"));
        before.setValue(0);
        QVERIFY(window.apply());
        QVERIFY(fixture->dir.read(settingsFileName()).contains("RecordBeforeMinutes=0\r\n"));
        // After apply the application's settings report the new 0 and keep 10.
        QCOMPARE(fixture->player()->application().settings().integer(RecordBeforeMinutes), 0);
        QCOMPARE(fixture->player()->application().settings().integer(RecordAfterMinutes), 10);
    }

    // The guides' key is written when it changes, and an empty one never added.
    void writesTheGuidesWhenChanged()
    {
        fixture->dir.write(settingsFileName(), SettingsAround);
        fixture->start();
        PreferencesWindow &window = open(*fixture->player());
        QVERIFY(window.apply());
        // An empty guides field, unchanged, adds no GuideSources key.
        QVERIFY(!fixture->dir.read(settingsFileName()).contains("GuideSources"));
        // The surrounding spaces are trimmed before writing. The new key lands at the end of its
        // section, just before [After], ending in CR LF.
        field(window, "GuideSources").setText(QStringLiteral(" http://127.0.0.1:1/guide.xml.gz, /srv/guide.xml "));
        QVERIFY(window.apply());
        QVERIFY(fixture->dir.read(settingsFileName())
                    .contains("GuideSources=http://127.0.0.1:1/guide.xml.gz, /srv/guide.xml\r\n[After]"));
        // Reloading from the settings shows the trimmed value.
        window.load();
        QCOMPARE(field(window, "GuideSources").text(), QStringLiteral("http://127.0.0.1:1/guide.xml.gz, /srv/guide.xml"));
    }

    void refusesInvalidValuesAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("radio, ftp link") << QByteArray("RadioDirectory") << QStringLiteral("ftp://127.0.0.1/")
                                         << QStringLiteral("Not an http:// or https:// link: ftp://127.0.0.1");
        QTest::newRow("radio, no scheme") << QByteArray("RadioDirectory") << QStringLiteral("127.0.0.1:8080")
                                          << QStringLiteral("Not an http:// or https:// link: 127.0.0.1:8080");
        QTest::newRow("tv, second link bad") << QByteArray("TvDirectory")
                                             << QStringLiteral("http://127.0.0.1:1,file:///etc")
                                             << QStringLiteral("Not an http:// or https:// link: file:///etc");
        QTest::newRow("tv, no host") << QByteArray("TvDirectory") << QStringLiteral("http://")
                                     << QStringLiteral("Not an http:// or https:// link: http:");
        QTest::newRow("guides, ftp link") << QByteArray("GuideSources")
                                          << QStringLiteral("/srv/guide.xml, ftp://127.0.0.1/guide.xml.gz")
                                          << QStringLiteral("Not an http://, https:// or file: link, nor a path: "
                                                            "ftp://127.0.0.1/guide.xml.gz");
        QTest::newRow("guides, no host") << QByteArray("GuideSources") << QStringLiteral("https://")
                                         << QStringLiteral("Not an http://, https:// or file: link, nor a path: https://");
        QTest::newRow("record folder missing") << QByteArray("RecordFolder") << QStringLiteral("missing")
                                               << QStringLiteral("There is no such folder.");
        QTest::newRow("record folder a file") << QByteArray("RecordFolder") << QStringLiteral("file")
                                              << QStringLiteral("There is no such folder.");
        QTest::newRow("record folder read-only") << QByteArray("RecordFolder") << QStringLiteral("readonly")
                                                 << QStringLiteral("The folder cannot be written to.");
    }

    void refusesInvalidValuesAndWritesNothing()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        // A root user can write into the read-only folder, so that row could not be refused.
        if (geteuid() == 0 && value == u"readonly")
            QSKIP("root writes into any folder");
        fixture->dir.write(settingsFileName(), SettingsAround);
        fixture->start();
        fixture->dir.write("file", "x");
        // The folder keeps only owner read and search rights, so it exists but cannot be written.
        QVERIFY(QDir(fixture->dir.path()).mkdir(QStringLiteral("readonly")));
        QVERIFY(QFile::setPermissions(fixture->dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner));
        const bool isFolder = field == "RecordFolder";
        PreferencesWindow &window = open(*fixture->player());
        // Notify is changed too; the later check shows it is not applied when another field is
        // refused.
        window.findChild<QCheckBox *>(QStringLiteral("Notify"))->setChecked(true);
        this->field(window, field.constData()).setText(isFolder ? fixture->dir.filePath(value) : value);

        // apply() returns false, and the settings file must still equal SettingsAround byte for
        // byte.
        QVERIFY(!window.apply());
        QCOMPARE(this->reason(window, field.constData()), reason);
        QCOMPARE(fixture->dir.read(settingsFileName()), SettingsAround);
        QVERIFY(!fixture->player()->application().extras().notifies());
        // OK leaves the window open with the reason.
        window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(window.isVisible());
        // Owner write permission is given back to the read-only folder.
        QFile::setPermissions(fixture->dir.filePath("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Changed directories reach "Find stations" when it is next opened; one open at the time
    // keeps its searches until it is closed.
    void directoriesTakeTheNextFindStations()
    {
        fixture->start("RadioDirectory=off\r\nTvDirectory=off\r\n");
        TForm1 &player = *fixture->player();
        // The first Find stations window opens before the directories change.
        player.application().openFindStations();
        const QPointer<FindStationsWindow> first = player.application().findStationsWindow();
        QVERIFY(first && first->isVisible());
        PreferencesWindow &window = open(player);
        field(window, "TvDirectory").setText(QStringLiteral("http://127.0.0.1:1"));
        QVERIFY(window.apply());
        player.application().openFindStations();
        // While open, the first window is returned again even though a directory changed.
        QCOMPARE(player.application().findStationsWindow(), first.data());

        first->close();
        player.application().openFindStations();
        // Once closed, the window made before the change is gone (the QPointer is null) and a new
        // one is opened. A window closed without a later change is returned again.
        QVERIFY(!first);
        QVERIFY(player.application().findStationsWindow() && player.application().findStationsWindow()->isVisible());
        const QPointer<FindStationsWindow> second = player.application().findStationsWindow();
        second->close();
        player.application().openFindStations();
        QCOMPARE(player.application().findStationsWindow(), second.data());
    }

    // Opened again, the window starts at its first field; Tab goes down the form, a field
    // before its button; an empty field says which default it means.
    void opensAtTheTopAndTabsDownTheForm()
    {
        fixture->start();
        PreferencesWindow &window = open(*fixture->player());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus starts at the first field; the placeholders name the defaults an empty field
        // stands for.
        QCOMPARE(QApplication::focusWidget(), &field(window, "RadioDirectory"));
        QCOMPARE(field(window, "RadioDirectory").placeholderText(), QStringLiteral("the directory's own servers"));
        QCOMPARE(field(window, "RecordFolder").placeholderText(), RecordControl::defaultFolder());
        QVERIFY(!field(window, "GuideSources").placeholderText().isEmpty());

        // Tab goes from the record folder field to its Choose button, then on to the guides field.
        field(window, "RecordFolder").setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.findChild<QPushButton *>(QStringLiteral("ChooseRecordFolder")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &field(window, "GuideSources"));

        window.close();
        QTRY_VERIFY(!window.isVisible());
        // A QPointer is used because the window found on the second open need not be the first
        // one.
        QPointer<PreferencesWindow> again = &open(*fixture->player());
        QVERIFY(QTest::qWaitForWindowActive(again));
        QCOMPARE(QApplication::focusWidget(), &field(*again, "RadioDirectory"));
    }

    // A long link refused is cut in its reason: the window stays within a small screen.
    void longRefusedLinkKeepsTheWindowNarrow()
    {
        fixture->start();
        PreferencesWindow &window = open(*fixture->player());
        // An ftp link of over 2000 characters is refused, and its reason must be cut with an
        // ellipsis.
        field(window, "GuideSources").setText(QStringLiteral("ftp://127.0.0.1/") + QString(2000, u'g'));
        QVERIFY(!window.apply());
        QVERIFY(reason(window, "GuideSources").endsWith(QChar(0x2026)));
        // The window's size hint stays at most 1024 pixels wide despite the long reason.
        QVERIFY2(window.sizeHint().width() <= 1024, qPrintable(QString::number(window.sizeHint().width())));
    }

    // A second player on the same folder shows the values and says why they cannot change.
    void secondPlayerOnlyShows()
    {
        fixture->start("RadioDirectory=off\r\n");
        // The second application shares the fixture's setup and folder. It does not write the data
        // folder, so its window only shows values.
        PlayerApplication secondPlayer(fixture->setup());
        TForm1 *second = &secondPlayer.playerWindow();
        QVERIFY(!second->application().writesDataDirectory());
        PreferencesWindow &window = open(*second);
        QCOMPARE(field(window, "RadioDirectory").text(), QStringLiteral("off"));
        // All four text fields are read-only, and the check boxes, the folder button and OK are
        // disabled.
        for (const char *name : {"RadioDirectory", "TvDirectory", "RecordFolder", "GuideSources"})
            QVERIFY(field(window, name).isReadOnly());
        QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("Notify"))->isEnabled());
        QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("Prefetch"))->isEnabled());
        QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("ChooseRecordFolder"))->isEnabled());
        QVERIFY(!window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("ReadOnlyNote")));
        const QByteArray before = fixture->dir.read(settingsFileName());
        // apply() is refused and the settings file keeps its earlier bytes.
        QVERIFY(!window.apply());
        QCOMPARE(fixture->dir.read(settingsFileName()), before);
    }
};

// QTEST_MAIN builds the application and runs each private slot in order.
QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
