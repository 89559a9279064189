/*
 * Builds the tray icon's context menu for a PlayerApplication. It holds a disabled heading and
 * current-station line, two list submenus, the play-on submenu, the random toggle, the extras'
 * items, three setting toggles, the find and guide items, and bring-up and exit. Checkable items
 * write their new state straight to the playlist or settings. refresh, run on aboutToShow, reads
 * the marks back from the playlist and session, so they are current each time the menu opens.
 * Bring-up and Exit only emit signals, leaving what they do to the receiver.
 */
#include "TrayMenu.h"

#include "DisplayText.h"
#include "PlayOnMenu.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "TfrmPlaylist.h"

#include <QActionGroup>

#include <array>

TrayMenu::TrayMenu(PlayerApplication &player, QWidget &window)
    : QMenu(&window)
    , m_player(player)
{
    setObjectName(QStringLiteral("popTray"));
    // Disabled so it reads as a label rather than a command.
    QAction *heading = addAction(tr("Actual Playing"));
    heading->setObjectName(QStringLiteral("ActualPlaying1"));
    heading->setEnabled(false);
    // Starts empty; refresh puts the current station's name here each time the menu opens.
    popPlaying = addAction(QString());
    popPlaying->setObjectName(QStringLiteral("popPlaying"));
    popPlaying->setEnabled(false);
    addSeparator()->setObjectName(QStringLiteral("N2"));
    // Items appear in the order they are added, so this call order fixes the layout: list
    // submenus, play-on, random, extras, settings, then the rest.
    addListSubmenus();
    m_playOn = new PlayOnMenu(player.session(), this);
    addMenu(m_playOn);

    // A radio-style item, drawn with a bullet: a group that may be left with none checked.
    // It toggles its own mark when chosen; its handler hands the new state on.
    randomize1 = addAction(tr("randomize"), this, [&player](bool random) { player.playlist().setRandomChecked(random); });
    randomize1->setObjectName(QStringLiteral("randomize1"));
    randomize1->setCheckable(true);
    auto *randomGroup = new QActionGroup(this);
    randomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    randomGroup->addAction(randomize1);
    // The extras' items land between the random item and the resume item, by position of this
    // call.
    player.extras().addTrayItems(*this);
    // The lambda receives the toggled check state. The mark is later set back from the session's
    // resumesLast, not from the settings it writes to here.
    m_resumeLast = addAction(tr("Play the last station at start"), this,
                             [&player](bool resume) { player.settings().setOn(ResumeLast, resume); });
    m_resumeLast->setObjectName(QStringLiteral("ResumeLast1"));
    m_resumeLast->setCheckable(true);
    m_levelling = addAction(tr("Even out loudness"), this,
                            [&player](bool on) { player.settings().setOn(Levelling, on); });
    m_levelling->setObjectName(QStringLiteral("Levelling1"));
    m_levelling->setCheckable(true);
    m_keepNextReady = addAction(tr("Keep the next station ready"), this,
                                [&player](bool ready) { player.settings().setOn(Prefetch, ready); });
    m_keepNextReady->setObjectName(QStringLiteral("Prefetch1"));
    m_keepNextReady->setCheckable(true);
    addSeparator()->setObjectName(QStringLiteral("N1"));
    m_findStations = addAction(tr("Find stations..."), &player, &PlayerApplication::openFindStations);
    m_findStations->setObjectName(QStringLiteral("FindStations1"));
    // The key is the player's own (PlayerKeys); the menus only show it.
    m_findStations->setShortcut(Qt::CTRL | Qt::Key_L);
    // Makes the key show next to the item, which a context menu may otherwise leave out.
    m_findStations->setShortcutVisibleInContextMenu(true);
    m_guide = addAction(tr("TV guide..."), &player, &PlayerApplication::openGuide);
    m_guide->setObjectName(QStringLiteral("Guide1"));
    m_guide->setShortcut(Qt::Key_G);
    m_guide->setShortcutVisibleInContextMenu(true);
    // Only emits; the receiver decides how the window comes back.
    addAction(tr("Bring up Quillo"), this, &TrayMenu::bringUpWanted)->setObjectName(QStringLiteral("c1"));
    addAction(tr("Exit"), this, &TrayMenu::exitWanted)->setObjectName(QStringLiteral("Exit1"));

    // Both slots run on each opening, in connection order: the marks are refreshed first, then the
    // session is told to prepare to play.
    connect(this, &QMenu::aboutToShow, this, &TrayMenu::refresh);
    connect(this, &QMenu::aboutToShow, &player.session(), &PlaybackSession::prepareToPlay);
}

// Each item makes its list the one the buttons act on, then does what the button of the same
// name does; the radio list's STOP stops without making the radio list that one.
void TrayMenu::addListSubmenus()
{
    using Button = void (PlaybackSession::*)();
    // choosesList is true unless set; only the radio list's STOP sets it false.
    struct Item {
        const char *name;
        const char *caption;
        Button button;
        bool choosesList = true;
    };
    struct Submenu {
        const char *name;
        const char *caption;
        Category list;
        std::array<Item, 4> items;
    };
    // Each submenu lists NEXT, PLAY, STOP and PREV in that order; the object names differ only by
    // suffix, 2 for favourites and 1 for radio.
    const Submenu submenus[] = {
        {"Favorites1", QT_TR_NOOP("Favorites"), FavouritesCategory,
         {{{"NEXT2", QT_TR_NOOP("NEXT"), &PlaybackSession::selectNext},
           {"PLAY2", QT_TR_NOOP("PLAY"), &PlaybackSession::play},
           {"STOP2", QT_TR_NOOP("STOP"), &PlaybackSession::stop},
           {"PREV2", QT_TR_NOOP("PREV"), &PlaybackSession::selectPrevious}}}},
        {"Radio1", QT_TR_NOOP("Radio"), RadioCategory,
         {{{"NEXT1", QT_TR_NOOP("NEXT"), &PlaybackSession::selectNext},
           {"PLAY1", QT_TR_NOOP("PLAY"), &PlaybackSession::play},
           {"STOP1", QT_TR_NOOP("STOP"), &PlaybackSession::stop, false},
           {"PREV1", QT_TR_NOOP("PREV"), &PlaybackSession::selectPrevious}}}},
    };
    for (const Submenu &submenu : submenus) {
        // QT_TR_NOOP only marks the captions, so they are translated here when the menu is built.
        QMenu *menu = addMenu(tr(submenu.caption));
        menu->menuAction()->setObjectName(QLatin1String(submenu.name));
        for (const Item &item : submenu.items) {
            // Given as a temporary: the action keeps its own copy of it.
            menu->addAction(tr(item.caption), this, [this, list = submenu.list, item] {
                // useList runs before the button so that NEXT, PLAY or PREV acts on this submenu's
                // list.
                PlaybackSession &session = m_player.session();
                if (item.choosesList)
                    session.useList(list);
                (session.*item.button)();
            })->setObjectName(QLatin1String(item.name));
        }
        // The favourites submenu ends with an item that has neither caption nor action.
        if (menu->menuAction()->objectName() == QLatin1String("Favorites1"))
            menu->addAction(QString());
    }
}

void TrayMenu::refresh()
{
    // Read on each opening, so the line shows whatever the session is playing at that moment.
    popPlaying->setText(DisplayText(m_player.session().current().name));
    randomize1->setChecked(m_player.playlist().isRandomChecked());
    // Kept separate because the menus that share these items call it on their own opening too.
    refreshResumeLast();
}

void TrayMenu::refreshResumeLast()
{
    m_resumeLast->setChecked(m_player.session().resumesLast());
    m_levelling->setChecked(m_player.session().levels());
    m_keepNextReady->setChecked(m_player.session().keepsNextReady());
}
