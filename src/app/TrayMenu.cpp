#include "TrayMenu.h"

#include "DisplayText.h"
#include "PlayOnMenu.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "TForm1.h"
#include "TfrmPlaylist.h"

#include <QActionGroup>

#include <array>

TrayMenu::TrayMenu(TForm1 &player)
    : QMenu(&player)
    , m_player(player)
{
    setObjectName(QStringLiteral("popTray"));
    QAction *heading = addAction(tr("Actual Playing"));
    heading->setObjectName(QStringLiteral("ActualPlaying1"));
    heading->setEnabled(false);
    popPlaying = addAction(QString());
    popPlaying->setObjectName(QStringLiteral("popPlaying"));
    popPlaying->setEnabled(false);
    addSeparator()->setObjectName(QStringLiteral("N2"));
    addListSubmenus();
    m_playOn = new PlayOnMenu(player.session(), this);
    addMenu(m_playOn);

    // A radio-style item, drawn with a bullet: a group that may be left with none checked.
    // It toggles its own mark when chosen; its handler hands the new state on.
    randomize1 = addAction(tr("randomize"), &player, [&player](bool random) { player.randomize1Click(random); });
    randomize1->setObjectName(QStringLiteral("randomize1"));
    randomize1->setCheckable(true);
    auto *randomGroup = new QActionGroup(this);
    randomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    randomGroup->addAction(randomize1);
    player.application().extras().addTrayItems(*this);
    m_resumeLast = addAction(tr("Play the last station at start"), &player,
                             [&player](bool resume) { player.application().settings().setOn(ResumeLast, resume); });
    m_resumeLast->setObjectName(QStringLiteral("ResumeLast1"));
    m_resumeLast->setCheckable(true);
    m_levelling = addAction(tr("Even out loudness"), &player,
                            [&player](bool on) { player.application().settings().setOn(Levelling, on); });
    m_levelling->setObjectName(QStringLiteral("Levelling1"));
    m_levelling->setCheckable(true);
    m_keepNextReady = addAction(tr("Keep the next station ready"), &player,
                                [&player](bool ready) { player.application().settings().setOn(Prefetch, ready); });
    m_keepNextReady->setObjectName(QStringLiteral("Prefetch1"));
    m_keepNextReady->setCheckable(true);
    addSeparator()->setObjectName(QStringLiteral("N1"));
    m_findStations = addAction(tr("Find stations..."), &player.application(), &PlayerApplication::openFindStations);
    m_findStations->setObjectName(QStringLiteral("FindStations1"));
    // The key is the player's own (PlayerKeys); the menus only show it.
    m_findStations->setShortcut(Qt::CTRL | Qt::Key_L);
    m_findStations->setShortcutVisibleInContextMenu(true);
    m_guide = addAction(tr("TV guide..."), &player.application(), &PlayerApplication::openGuide);
    m_guide->setObjectName(QStringLiteral("Guide1"));
    m_guide->setShortcut(Qt::Key_G);
    m_guide->setShortcutVisibleInContextMenu(true);
    addAction(tr("Bring up Quillo"), &player, &TForm1::c1Click)->setObjectName(QStringLiteral("c1"));
    addAction(tr("Exit"), &player, &TForm1::Exit1Click)->setObjectName(QStringLiteral("Exit1"));

    connect(this, &QMenu::aboutToShow, this, &TrayMenu::refresh);
    connect(this, &QMenu::aboutToShow, &player, &TForm1::prepareToPlay);
}

void TrayMenu::addListSubmenus()
{
    using Handler = void (TForm1::*)();
    struct Item {
        const char *name;
        const char *caption;
        Handler handler;
    };
    struct Submenu {
        const char *name;
        const char *caption;
        std::array<Item, 4> items;
    };
    const Submenu submenus[] = {
        {"Favorites1", QT_TR_NOOP("Favorites"),
         {{{"NEXT2", QT_TR_NOOP("NEXT"), &TForm1::NEXT2Click},
           {"PLAY2", QT_TR_NOOP("PLAY"), &TForm1::PLAY2Click},
           {"STOP2", QT_TR_NOOP("STOP"), &TForm1::STOP2Click},
           {"PREV2", QT_TR_NOOP("PREV"), &TForm1::PREV2Click}}}},
        {"Radio1", QT_TR_NOOP("Radio"),
         {{{"NEXT1", QT_TR_NOOP("NEXT"), &TForm1::NEXT1Click},
           {"PLAY1", QT_TR_NOOP("PLAY"), &TForm1::PLAY1Click},
           {"STOP1", QT_TR_NOOP("STOP"), &TForm1::STOP1Click},
           {"PREV1", QT_TR_NOOP("PREV"), &TForm1::PREV1Click}}}},
    };
    for (const Submenu &submenu : submenus) {
        QMenu *menu = addMenu(tr(submenu.caption));
        menu->menuAction()->setObjectName(QLatin1String(submenu.name));
        for (const Item &item : submenu.items)
            menu->addAction(tr(item.caption), &m_player, item.handler)->setObjectName(QLatin1String(item.name));
        // The favourites submenu ends with an item that has neither caption nor action.
        if (menu->menuAction()->objectName() == QLatin1String("Favorites1"))
            menu->addAction(QString());
    }
}

void TrayMenu::refresh()
{
    popPlaying->setText(DisplayText(m_player.session().current().name));
    randomize1->setChecked(m_player.playlist().isRandomChecked());
    refreshResumeLast();
}

void TrayMenu::refreshResumeLast()
{
    m_resumeLast->setChecked(m_player.session().resumesLast());
    m_levelling->setChecked(m_player.session().levels());
    m_keepNextReady->setChecked(m_player.session().keepsNextReady());
}
