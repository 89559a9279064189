#include "PlayerKeys.h"

#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerMenu.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"
#include "TimeshiftMenu.h"
#include "VolumeGauge.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QShortcut>

namespace {

constexpr int VolumeStep = 5;

struct PlayerKey {
    QList<QKeySequence> keys;
    const char *does;     // for --help
    const char *name;     // in the tooltip of the control, before its keys
    const char *control;  // the object name of the control whose work the key does, if any
    void (*action)(TForm1 &player);
};

void toggleMute(TForm1 &player)
{
    player.butVolClick();
    player.butVolMouseUp();
}

void stepVolume(TForm1 &player, int step)
{
    player.volumeGauge().setProgress(player.volumeGauge().progress() + step);
}

void toggleFullScreen(TForm1 &player)
{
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
    playlist.searchBox().setFocus(Qt::ShortcutFocusReason);
    playlist.searchBox().selectAll();
}

const QList<PlayerKey> &playerKeys()
{
    static const QList<PlayerKey> keys = {
        {{Qt::Key_Space}, "play the current station", "Play", "butPlay", [](TForm1 &p) { p.butPlayClick(); }},
        {{Qt::Key_S, Qt::CTRL | Qt::Key_Space}, "stop", "Stop", "butStop", [](TForm1 &p) { p.butStopClick(); }},
        {{Qt::Key_PageDown}, "select the next station", "Next station", "butNext", [](TForm1 &p) { p.butNextClick(); }},
        {{Qt::Key_PageUp}, "select the previous station", "Previous station", "butPrev",
         [](TForm1 &p) { p.butPrevClick(); }},
        {{Qt::Key_M}, "sound off or on", "Sound off/on", "butVol", toggleMute},
        {{Qt::Key_Plus}, "volume up by 5", "Louder", "Volume", [](TForm1 &p) { stepVolume(p, VolumeStep); }},
        {{Qt::Key_Minus}, "volume down by 5", "Quieter", "Volume", [](TForm1 &p) { stepVolume(p, -VolumeStep); }},
        {{Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, "the playing station louder by 1 dB (kept with it)",
         "Station louder", nullptr, [](TForm1 &p) { p.session().nudgeLoudness(1); }},
        {{Qt::CTRL | Qt::Key_Minus}, "the playing station quieter by 1 dB (kept with it)", "Station quieter", nullptr,
         [](TForm1 &p) { p.session().nudgeLoudness(-1); }},
        {{Qt::Key_F11, Qt::Key_F}, "full screen on or off", "Full screen", "butFullScreen", toggleFullScreen},
        {{Qt::CTRL | Qt::Key_F}, "search: the cursor goes to the search box", "Search", "edtSearch", goToSearch},
        {{Qt::CTRL | Qt::Key_D}, "add the current station to the favourites", "Add to favorites", "butAddtoFav",
         [](TForm1 &p) { p.butAddtoFavClick(); }},
        {{Qt::CTRL | Qt::Key_L}, "find stations in the radio and TV directories", "Find stations", "butFind",
         [](TForm1 &p) { p.openFindStations(); }},
        {{Qt::Key_Insert}, "add a station of your own (a name and a link) to the favourites", "Add station",
         "AddStation1", [](TForm1 &p) { p.playlist().AddStationClick(); }},
        {{Qt::Key_P}, "pause what plays, or resume it; a live station goes on being kept while paused",
         "Pause", nullptr, [](TForm1 &p) { p.session().togglePause(); }},
        {{Qt::Key_J}, "back 10 s in what is kept of the station", "Back 10 s", nullptr,
         [](TForm1 &p) { p.session().moveBy(-TimeshiftMenu::StepMs); }},
        {{Qt::Key_L}, "forward 10 s; past live it plays live", "Forward 10 s", nullptr,
         [](TForm1 &p) { p.session().moveBy(TimeshiftMenu::StepMs); }},
        {{Qt::SHIFT | Qt::Key_L}, "back to live", "Back to live", nullptr, [](TForm1 &p) { p.session().backToLive(); }},
        {{Qt::Key_R}, "record the station playing, or stop recording", "Record", nullptr,
         [](TForm1 &p) { p.extras().toggleRecording(); }},
        {{Qt::Key_G}, "show the TV guide", "TV guide", nullptr, [](TForm1 &p) { p.openGuide(); }},
        {{Qt::Key_H}, "show what played", "What played", nullptr, [](TForm1 &p) { p.extras().showWhatPlayed(); }},
        {{Qt::CTRL | Qt::Key_Comma}, "change the preferences", "Preferences", nullptr,
         [](TForm1 &p) { p.windowMenu().openPreferences(); }},
    };
    return keys;
}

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
    QWidget *const windows[] = {&player, &player.playlist()};
    QMap<QWidget *, QStringList> tooltips;
    for (const PlayerKey &key : playerKeys()) {
        for (QWidget *window : windows) {
            for (const QKeySequence &sequence : key.keys) {
                auto *shortcut = new QShortcut(sequence, window);
                shortcut->setContext(Qt::WindowShortcut);
                QObject::connect(shortcut, &QShortcut::activated, &player, [&player, action = key.action] { action(player); });
            }
            if (!key.control)
                continue;
            if (auto *control = window->findChild<QWidget *>(QLatin1String(key.control)))
                tooltips[control].append(QStringLiteral("%1 (%2)").arg(QLatin1String(key.name), keyNames(key, QKeySequence::NativeText)));
        }
    }
    for (auto tooltip = tooltips.cbegin(); tooltip != tooltips.cend(); ++tooltip)
        tooltip.key()->setToolTip(tooltip.value().join(u'\n'));
}

QString PlayerKeysHelp()
{
    const auto line = [](const QString &keys, const QString &does) {
        return QStringLiteral("  %1 %2\n").arg(keys, -16).arg(does);
    };
    QString help;
    for (const PlayerKey &key : playerKeys())
        help += line(keyNames(key, QKeySequence::PortableText), QLatin1String(key.does));
    // The window's own key, not one of the shortcuts: it only ever leaves.
    return help + line(QStringLiteral("Escape"), QStringLiteral("leave full screen"));
}
