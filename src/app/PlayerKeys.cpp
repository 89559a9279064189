/*
 * Builds both the live shortcuts and the help text from a single table of player keys.
 * InstallPlayerKeys puts a window-wide QShortcut for each key sequence of each entry on both the
 * player window and the playlist window. Each shortcut runs the entry's action on the player
 * window, and the entry's name and keys are added to the tooltip of the control whose object name
 * the entry gives. PlayerKeysHelp lists the same table with portable key names and the translated
 * descriptions, then adds Escape. Changing an entry therefore changes the keys, the tooltips and
 * the help together.
 */
#include "PlayerKeys.h"

#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "PlayerMenu.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"
#include "TimeshiftMenu.h"
#include "VolumeGauge.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QShortcut>

namespace {

// The Plus and Minus descriptions say "by 5" in their text, so that text must change along with
// this value.
constexpr int VolumeStep = 5;

struct PlayerKey {
    QList<QKeySequence> keys;
    // does and name are stored untranslated: QT_TRANSLATE_NOOP only marks them, and they are
    // translated in the "PlayerKeys" context where they are used.
    const char *does;     // for --help
    const char *name;     // in the tooltip of the control, before its keys
    // nullptr means the entry adds no tooltip anywhere.
    const char *control;  // the object name of the control whose work the key does, if any
    void (*action)(TForm1 &player);
};

void toggleMute(TForm1 &player)
{
    // Runs the volume button's click handler and then its mouse-up handler, in that order.
    player.butVolClick();
    player.butVolMouseUp();
}

void stepVolume(TForm1 &player, int step)
{
    // The step is relative to the gauge's current progress; any bound is left to the gauge.
    player.volumeGauge().setProgress(player.volumeGauge().progress() + step);
}

void toggleFullScreen(TForm1 &player)
{
    // Leaving uses leaveFullScreen; entering goes through the full-screen button's handler.
    if (player.isFullScreen())
        player.leaveFullScreen();
    else
        player.butFullScreenClick();
}

void goToSearch(TForm1 &player)
{
    TfrmPlaylist &playlist = player.playlist();
    playlist.show();
    playlist.raise();
    playlist.activateWindow();
    // The search box is shown, focused and fully selected, so typing replaces the previous search.
    playlist.searchBox().setFocus(Qt::ShortcutFocusReason);
    playlist.searchBox().selectAll();
}

const QList<PlayerKey> &playerKeys()
{
    // Built once, on the first call. Key_R and Key_H here are the same keys the record and What
    // played actions in PlayerExtras display.
    static const QList<PlayerKey> keys = {
        {{Qt::Key_Space}, QT_TRANSLATE_NOOP("PlayerKeys", "play the current station"), QT_TRANSLATE_NOOP("PlayerKeys", "Play"), "butPlay", [](TForm1 &p) { p.butPlayClick(); }},
        {{Qt::Key_S, Qt::CTRL | Qt::Key_Space}, QT_TRANSLATE_NOOP("PlayerKeys", "stop"), QT_TRANSLATE_NOOP("PlayerKeys", "Stop"), "butStop", [](TForm1 &p) { p.butStopClick(); }},
        {{Qt::Key_PageDown}, QT_TRANSLATE_NOOP("PlayerKeys", "select the next station"), QT_TRANSLATE_NOOP("PlayerKeys", "Next station"), "butNext", [](TForm1 &p) { p.butNextClick(); }},
        {{Qt::Key_PageUp}, QT_TRANSLATE_NOOP("PlayerKeys", "select the previous station"), QT_TRANSLATE_NOOP("PlayerKeys", "Previous station"), "butPrev",
         [](TForm1 &p) { p.butPrevClick(); }},
        {{Qt::Key_M}, QT_TRANSLATE_NOOP("PlayerKeys", "sound off or on"), QT_TRANSLATE_NOOP("PlayerKeys", "Sound off/on"), "butVol", toggleMute},
        {{Qt::Key_Plus}, QT_TRANSLATE_NOOP("PlayerKeys", "volume up by 5"), QT_TRANSLATE_NOOP("PlayerKeys", "Louder"), "Volume", [](TForm1 &p) { stepVolume(p, VolumeStep); }},
        {{Qt::Key_Minus}, QT_TRANSLATE_NOOP("PlayerKeys", "volume down by 5"), QT_TRANSLATE_NOOP("PlayerKeys", "Quieter"), "Volume", [](TForm1 &p) { stepVolume(p, -VolumeStep); }},
        {{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, QT_TRANSLATE_NOOP("PlayerKeys", "the playing station louder by 1 dB (kept with it)"),
         QT_TRANSLATE_NOOP("PlayerKeys", "Station louder"), nullptr, [](TForm1 &p) { p.session().nudgeLoudness(1); }},
        {{Qt::CTRL | Qt::Key_Minus}, QT_TRANSLATE_NOOP("PlayerKeys", "the playing station quieter by 1 dB (kept with it)"), QT_TRANSLATE_NOOP("PlayerKeys", "Station quieter"), nullptr,
         [](TForm1 &p) { p.session().nudgeLoudness(-1); }},
        {{Qt::Key_F11, Qt::Key_F}, QT_TRANSLATE_NOOP("PlayerKeys", "full screen on or off"), QT_TRANSLATE_NOOP("PlayerKeys", "Full screen"), "butFullScreen", toggleFullScreen},
        {{Qt::CTRL | Qt::Key_F}, QT_TRANSLATE_NOOP("PlayerKeys", "search: the cursor goes to the search box"), QT_TRANSLATE_NOOP("PlayerKeys", "Search"), "edtSearch", goToSearch},
        {{Qt::CTRL | Qt::Key_D}, QT_TRANSLATE_NOOP("PlayerKeys", "add the current station to the favourites"), QT_TRANSLATE_NOOP("PlayerKeys", "Add to favorites"), "butAddtoFav",
         [](TForm1 &p) { p.butAddtoFavClick(); }},
        {{Qt::CTRL | Qt::Key_L}, QT_TRANSLATE_NOOP("PlayerKeys", "find stations in the radio and TV directories"), QT_TRANSLATE_NOOP("PlayerKeys", "Find stations"), "butFind",
         [](TForm1 &p) { p.application().openFindStations(); }},
        {{Qt::Key_Insert}, QT_TRANSLATE_NOOP("PlayerKeys", "add a station of your own (a name and a link) to the favourites"), QT_TRANSLATE_NOOP("PlayerKeys", "Add station"),
         "AddStation1", [](TForm1 &p) { p.playlist().AddStationClick(); }},
        {{Qt::Key_P}, QT_TRANSLATE_NOOP("PlayerKeys", "pause what plays, or resume it; a live station goes on being kept while paused"),
         QT_TRANSLATE_NOOP("PlayerKeys", "Pause"), nullptr, [](TForm1 &p) { p.session().togglePause(); }},
        {{Qt::Key_J}, QT_TRANSLATE_NOOP("PlayerKeys", "back 10 s in what is kept of the station"), QT_TRANSLATE_NOOP("PlayerKeys", "Back 10 s"), nullptr,
         [](TForm1 &p) { p.session().moveBy(-TimeshiftMenu::StepMs); }},
        {{Qt::Key_L}, QT_TRANSLATE_NOOP("PlayerKeys", "forward 10 s; past live it plays live"), QT_TRANSLATE_NOOP("PlayerKeys", "Forward 10 s"), nullptr,
         [](TForm1 &p) { p.session().moveBy(TimeshiftMenu::StepMs); }},
        {{Qt::SHIFT | Qt::Key_L}, QT_TRANSLATE_NOOP("PlayerKeys", "back to live"), QT_TRANSLATE_NOOP("PlayerKeys", "Back to live"), nullptr, [](TForm1 &p) { p.session().backToLive(); }},
        {{Qt::Key_R}, QT_TRANSLATE_NOOP("PlayerKeys", "record the station playing, or stop recording"), QT_TRANSLATE_NOOP("PlayerKeys", "Record"), nullptr,
         [](TForm1 &p) { p.application().extras().toggleRecording(); }},
        {{Qt::Key_G}, QT_TRANSLATE_NOOP("PlayerKeys", "show the TV guide"), QT_TRANSLATE_NOOP("PlayerKeys", "TV guide"), nullptr, [](TForm1 &p) { p.application().openGuide(); }},
        {{Qt::Key_H}, QT_TRANSLATE_NOOP("PlayerKeys", "show what played"), QT_TRANSLATE_NOOP("PlayerKeys", "What played"), nullptr, [](TForm1 &p) { p.application().extras().showWhatPlayed(); }},
        {{Qt::CTRL | Qt::Key_Comma}, QT_TRANSLATE_NOOP("PlayerKeys", "change the preferences"), QT_TRANSLATE_NOOP("PlayerKeys", "Preferences"), nullptr,
         [](TForm1 &p) { p.windowMenu().openPreferences(); }},
    };
    return keys;
}

// For example, the Stop entry gives "S, Ctrl+Space" in PortableText; NativeText may spell the
// modifiers differently for each platform.
QString keyNames(const PlayerKey &key, QKeySequence::SequenceFormat format)
{
    QStringList names;
    for (const QKeySequence &sequence : key.keys)
        names.append(sequence.toString(format));
    return names.join(QStringLiteral(", "));
}

} // namespace

void InstallPlayerKeys(TForm1 &player)
{
    // The shortcuts are installed on both windows with WindowShortcut context, so they work
    // whichever window is active. They always act on the player window.
    QWidget *const windows[] = {&player, &player.playlist()};
    QMap<QWidget *, QStringList> tooltips;
    for (const PlayerKey &key : playerKeys()) {
        for (QWidget *window : windows) {
            for (const QKeySequence &sequence : key.keys) {
                auto *shortcut = new QShortcut(sequence, window);
                shortcut->setContext(Qt::WindowShortcut);
                // The player is the context object, so the connection ends when the player window
                // is destroyed.
                QObject::connect(shortcut, &QShortcut::activated, &player, [&player, action = key.action] { action(player); });
            }
            if (!key.control)
                continue;
            // Each window's own children are searched. Lines are gathered per control, so the
            // Volume control gets both "Louder (+)" and "Quieter (-)".
            if (auto *control = window->findChild<QWidget *>(QLatin1String(key.control)))
                tooltips[control].append(QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("PlayerKeys", key.name),
                                                                       keyNames(key, QKeySequence::NativeText)));
        }
    }
    // Set after every entry has been seen, so a control named by several entries shows one line
    // for each. This replaces any tooltip the control had before.
    for (auto tooltip = tooltips.cbegin(); tooltip != tooltips.cend(); ++tooltip)
        tooltip.key()->setToolTip(tooltip.value().join(u'\n'));
}

QString PlayerKeysHelp()
{
    const auto line = [](const QString &keys, const QString &does) {
        // The keys are left-aligned in a 16-character column, so the descriptions line up.
        return QStringLiteral("  %1 %2\n").arg(keys, -16).arg(does);
    };
    QString help;
    for (const PlayerKey &key : playerKeys())
        help += line(keyNames(key, QKeySequence::PortableText), QCoreApplication::translate("PlayerKeys", key.does));
    // The window's own key, not one of the shortcuts: it only ever leaves.
    return help + line(QStringLiteral("Escape"), QCoreApplication::translate("PlayerKeys", "leave full screen"));
}
