/*
 * Presses keys in the player and the playlist window through PressInWindow and reads each key's
 * result through state(), one readable value per Effect. init builds the same starting point every
 * time: three radio stations, the playlist shown on the radio page, Radio 1 selected and the
 * volume at 50. The table-driven test presses every key in both windows and first checks that the
 * value differs from the expected result, so a pass means the key made the change. The other tests
 * cover the Tab order and the keys on focused controls, Enter at start, leaving full screen, a
 * station's own gain, the search box and tooltips.
 */
#include "CatalogueFiles.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "VolumeGauge.h"
#include "WindowKeys.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Names which of the two windows receives the key.
enum class Window { Player, Playlist };

// What a key changes, read the same way before and after it.
enum class Effect { LastEngineCall, Status, CurrentStation, Sound, Volume, FullScreen, SearchFocus, Favourites };

} // namespace

// Needed so the enums can sit in QTest data columns and be read with QFETCH.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Effect)

// The keys of both windows, pressed as a user presses them: each does the work of its
// control, and the controls' tooltips name them.
class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Radio 0", "http://127.0.0.1:9/0"},
                                            {"Radio 1", "http://127.0.0.1:9/1"},
                                            {"Radio 2", "http://127.0.0.1:9/2"}});
        m_fixture->start();
        // Shows the playlist, so its keys can be pressed; searchShowsTheHiddenPlaylist calls the
        // same button again to hide it.
        m_fixture->player()->butPlaylistClick();
        QVERIFY(QTest::qWaitForWindowExposed(&m_fixture->player()->playlist()));
        m_fixture->player()->playlist().setActivePage(RadioCategory);
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(1);
        // Makes Radio 1 the current station, so PageDown lands on Radio 2 and PageUp on Radio 0.
        m_fixture->player()->playlist().SelectStation(RadioCategory);
        // From 50, one volume key moves by 5: + gives 55 and - gives 45.
        m_fixture->player()->volumeGauge().setProgress(50);
    }

    void cleanup() { m_fixture.reset(); }

    void eachKeyWorksInBothWindows_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<Effect>("effect");
        QTest::addColumn<QString>("after");

        // Each row becomes two test rows, one per window, and holds the value the key's Effect
        // must read afterwards.
        const struct {
            QKeySequence key;
            Effect effect;
            const char *after;
        } keys[] = {
            {Qt::Key_Space, Effect::LastEngineCall, "WMP play"},
            {Qt::Key_S, Effect::Status, " Status: Stopped."},
            {Qt::CTRL | Qt::Key_Space, Effect::Status, " Status: Stopped."},
            {Qt::Key_PageDown, Effect::CurrentStation, "Radio 2"},
            {Qt::Key_PageUp, Effect::CurrentStation, "Radio 0"},
            {Qt::Key_M, Effect::Sound, "off"},
            {Qt::Key_Plus, Effect::Volume, "55"},
            {Qt::Key_Minus, Effect::Volume, "45"},
            {Qt::Key_F11, Effect::FullScreen, "on"},
            {Qt::Key_F, Effect::FullScreen, "on"},
            {Qt::CTRL | Qt::Key_F, Effect::SearchFocus, "in the search box"},
            {Qt::CTRL | Qt::Key_D, Effect::Favourites, "Radio 1"},
        };
        for (const auto &key : keys) {
            for (const Window window : {Window::Player, Window::Playlist}) {
                // The row name joins the key's text with the window, so each of the 24 rows has a
                // name of its own.
                const QString row = key.key.toString() + (window == Window::Player ? " in the player" : " in the playlist");
                QTest::newRow(qPrintable(row)) << window << key.key << key.effect << QString::fromLatin1(key.after);
            }
        }
    }

    void eachKeyWorksInBothWindows()
    {
        QFETCH(Window, window);
        QFETCH(QKeySequence, key);
        QFETCH(Effect, effect);
        QFETCH(QString, after);
        QWidget *target = window == Window::Player ? static_cast<QWidget *>(m_fixture->player()) : &m_fixture->player()->playlist();
        // Puts the focus in the playlist's radio list, so the key is pressed with a known widget
        // focused in that window.
        if (window == Window::Playlist)
            m_fixture->player()->playlist().namesList(RadioCategory).setFocus();
        // Checked before the press so a later match can't come from the starting state; Ctrl+D,
        // for example, must turn "no last favourite" into "Radio 1".
        QVERIFY(state(effect) != after);
        press(target, key);
        // The search box takes the keyboard once its window is active.
        QTRY_COMPARE(state(effect), after);
    }

    // Tab reaches the picture buttons and the volume in the order they are seen; Enter
    // presses a button, the arrows move the volume, and Space stays the Play key.
    void tabReachesThePanelsControls()
    {
        TForm1 *player = m_fixture->player();
        // Moves the focus into the window's Tab chain before the names are recorded.
        press(player, Qt::Key_Tab);
        QStringList reached;
        const QStringList controls{"butPrev", "butPlay", "butStop", "butNext", "butVol", "Volume"};
        // Once round the window's chain, from wherever the focus starts.
        for (int step = 0; step < 24; ++step) {
            if (step > 0)
                QTest::keyClick(player->focusWidget(), Qt::Key_Tab);
            QVERIFY(player->focusWidget());
            reached.append(player->focusWidget()->objectName());
        }
        // The order is checked from butPrev onward, so the place where recording began does not
        // matter.
        const qsizetype first = reached.indexOf(QStringLiteral("butPrev"));
        QVERIFY2(first >= 0, qPrintable(reached.join(u' ')));
        QCOMPARE(reached.mid(first, controls.size()), controls);
        while (player->focusWidget()->objectName() != QStringLiteral("Volume"))
            QTest::keyClick(player->focusWidget(), Qt::Key_Tab);

        QWidget *volume = player->focusWidget();
        // Right on the focused volume adds 5 (50 to 55), and Home drops it to 0.
        QTest::keyClick(volume, Qt::Key_Right);
        QCOMPARE(state(Effect::Volume), QStringLiteral("55"));
        QTest::keyClick(volume, Qt::Key_Home);
        QCOMPARE(state(Effect::Volume), QStringLiteral("0"));

        QWidget *next = player->findChild<QWidget *>(QStringLiteral("butNext"));
        next->setFocus(Qt::TabFocusReason);
        // Return presses the focused Next button and moves from Radio 1 to Radio 2.
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(state(Effect::CurrentStation), QStringLiteral("Radio 2"));
        // Even with Next focused, Space must reach the engine as play rather than press the
        // button.
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(state(Effect::LastEngineCall), QStringLiteral("WMP play"));
    }

    // The player opens with the focus on PLAY, so that Enter plays, as Space does.
    void enterAtStartPlays()
    {
        TForm1 *player = m_fixture->player();
        player->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(player));
        // Enter plays only if PLAY holds the focus once the window is active.
        QCOMPARE(player->focusWidget()->objectName(), QStringLiteral("butPlay"));
        QTest::keyClick(player->focusWidget(), Qt::Key_Return);
        QCOMPARE(state(Effect::LastEngineCall), QStringLiteral("WMP play"));
    }

    void fullScreenKeysGoBackAsWell()
    {
        // F goes in and F11 toggles, so F11 leaves and enters again; Escape then leaves as well.
        press(m_fixture->player(), Qt::Key_F);
        QCOMPARE(state(Effect::FullScreen), QStringLiteral("on"));
        press(m_fixture->player(), Qt::Key_F11);
        QCOMPARE(state(Effect::FullScreen), QStringLiteral("off"));
        press(m_fixture->player(), Qt::Key_F11);
        QCOMPARE(state(Effect::FullScreen), QStringLiteral("on"));
        press(m_fixture->player(), Qt::Key_Escape);
        QCOMPARE(state(Effect::FullScreen), QStringLiteral("off"));
    }

    // The playing station's own gain, a decibel at a time, told on the status line with the
    // gain it makes in all; the volume stays where the listener put it. With levelling off
    // the keys say why they change nothing.
    void controlPlusAndMinusNudgeThePlayingStation()
    {
        // Starts playing so there is a station whose gain the keys can change.
        press(m_fixture->player(), Qt::Key_Space);
        press(m_fixture->player(), Qt::CTRL | Qt::Key_Plus);
        QCOMPARE(state(Effect::Status), QStringLiteral("  Status: This station 1 dB louder: +1 dB in all"));
        press(m_fixture->player(), Qt::CTRL | Qt::Key_Minus);
        // One step up and two down sum to -1 dB, which the status line reports as the total.
        press(m_fixture->player(), Qt::CTRL | Qt::Key_Minus);
        QCOMPARE(state(Effect::Status), QStringLiteral("  Status: This station 1 dB quieter: -1 dB in all"));
        QCOMPARE(state(Effect::Volume), QStringLiteral("50"));

        // With levelling off, the status line explains why the key does nothing.
        m_fixture->player()->session().setLevelling(false);
        press(m_fixture->player(), Qt::CTRL | Qt::Key_Plus);
        QCOMPARE(state(Effect::Status),
                 QStringLiteral("  Status: Even out loudness is off: a station's own loudness changes only with it on."));
    }

    void searchShowsTheHiddenPlaylist()
    {
        // This hides the playlist that init showed, so Ctrl+F has to bring it back.
        m_fixture->player()->butPlaylistClick();
        QVERIFY(!m_fixture->player()->playlist().isVisible());
        press(m_fixture->player(), Qt::CTRL | Qt::Key_F);
        QVERIFY(m_fixture->player()->playlist().isVisible());
        QTRY_COMPARE(state(Effect::SearchFocus), QStringLiteral("in the search box"));
    }

    // Letters, blanks and signs are text in the search box, not commands.
    void theSearchBoxTypesTheKeys()
    {
        QLineEdit &search = m_fixture->player()->playlist().searchBox();
        press(m_fixture->player(), Qt::CTRL | Qt::Key_F);
        QTRY_VERIFY(search.hasFocus());
        // Cleared so any engine call made by the typed letters would show.
        m_fixture->engines.engineLog.clear();
        // The text holds S, Space, M, +, - and F, each a command key outside the box.
        QTest::keyClicks(&search, QStringLiteral("s m+-f"));
        QCOMPARE(search.text(), QStringLiteral("s m+-f"));
        QVERIFY(m_fixture->engines.engineLog.isEmpty());
        QCOMPARE(state(Effect::Volume), QStringLiteral("50"));
        QCOMPARE(state(Effect::Sound), QStringLiteral("on"));
    }

    void arrowKeysInAListStillSelect()
    {
        StationListView &radio = m_fixture->player()->playlist().namesList(RadioCategory);
        radio.setFocus();
        // Down and Up move the selection in the focused list, and the current station follows it.
        press(&m_fixture->player()->playlist(), Qt::Key_Down);
        QCOMPARE(state(Effect::CurrentStation), QStringLiteral("Radio 2"));
        press(&m_fixture->player()->playlist(), Qt::Key_Up);
        QCOMPARE(state(Effect::CurrentStation), QStringLiteral("Radio 1"));
    }

    void tooltipsNameTheKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tooltip");

        QTest::newRow("play") << "butPlay" << "Play (Space)";
        QTest::newRow("stop") << "butStop" << "Stop (S, Ctrl+Space)";
        QTest::newRow("next") << "butNext" << "Next station (PgDown)";
        QTest::newRow("previous") << "butPrev" << "Previous station (PgUp)";
        QTest::newRow("sound") << "butVol" << "Sound off/on (M)";
        QTest::newRow("volume") << "Volume" << "Louder (+)\nQuieter (-)";
        QTest::newRow("full screen") << "butFullScreen" << "Full screen (F11, F)";
        QTest::newRow("favourites") << "butAddtoFav" << "Add to favorites (Ctrl+D)";
        QTest::newRow("search") << "edtSearch" << "Search (Ctrl+F)";
    }

    void tooltipsNameTheKeys()
    {
        QFETCH(QString, control);
        QFETCH(QString, tooltip);
        // edtSearch belongs to the playlist, so a control missing from the player is looked for
        // there.
        QWidget *widget = m_fixture->player()->findChild<QWidget *>(control);
        if (!widget)
            widget = m_fixture->player()->playlist().findChild<QWidget *>(control);
        QVERIFY(widget);
        QCOMPARE(widget->toolTip(), tooltip);
    }

private:
    // A failed QVERIFY returns only from press; the test that called it keeps running after the
    // failure is recorded.
    void press(QWidget *window, const QKeySequence &key) { QVERIFY(PressInWindow(window, key)); }

    // Turns each Effect into a string that tests can compare before and after a key: an empty log
    // or no favourites gives an empty string, and the favourites case gives the name of the last
    // one.
    QString state(Effect effect) const
    {
        switch (effect) {
        case Effect::LastEngineCall:
            return m_fixture->engines.engineLog.isEmpty() ? QString() : m_fixture->engines.engineLog.last();
        case Effect::Status:
            return m_fixture->player()->statusText();
        case Effect::CurrentStation:
            return QString::fromUtf8(m_fixture->player()->session().current().name);
        case Effect::Sound:
            return m_fixture->player()->isSoundOn() ? QStringLiteral("on") : QStringLiteral("off");
        case Effect::Volume:
            return QString::number(m_fixture->player()->volumeGauge().progress());
        case Effect::FullScreen:
            return m_fixture->player()->isFullScreen() ? QStringLiteral("on") : QStringLiteral("off");
        case Effect::SearchFocus:
            return m_fixture->player()->playlist().searchBox().hasFocus() ? QStringLiteral("in the search box") : QString();
        case Effect::Favourites: {
            const StationList &favourites = m_fixture->player()->playlist().stations(FavouritesCategory);
            return favourites.count() ? QString::fromUtf8(favourites.name(favourites.count() - 1)) : QString();
        }
        }
        // Reached only by a value outside the enum, since every Effect returns above.
        return {};
    }

    // Created fresh in init and destroyed in cleanup, so no test sees another's player or files.
    std::unique_ptr<PlayerFixture> m_fixture;
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
