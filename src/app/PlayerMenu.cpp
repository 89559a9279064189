#include "PlayerMenu.h"

#include "AboutBox.h"
#include "PlayOnMenu.h"
#include "PlayerExtras.h"
#include "PreferencesWindow.h"
#include "TimeshiftMenu.h"
#include "SoundOutputMenu.h"
#include "TForm1.h"
#include "TracksMenu.h"
#include "TrayMenu.h"

#include <QMessageBox>

namespace {

void bringUp(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

PlayerMenu::PlayerMenu(TForm1 &player, TrayMenu &tray)
    : QMenu(&player)
    , m_player(player)
{
    setObjectName(QStringLiteral("popPlayer"));
    PlayerExtras &extras = player.extras();
    addAction(&tray.findStationsAction());
    addAction(&tray.guideAction());
    addAction(&extras.whatPlayedAction());
    addAction(&extras.recordAction());
    addMenu(&extras.timeshiftMenu());
    addMenu(&tray.playOnMenu());
    addMenu(new SoundOutputMenu(player.session(), player.settings(), player.writesDataDirectory(), this));
    addMenu(new TracksMenu(player.session(), this));
    addSeparator();
    addMenu(&extras.sleepMenu());
    addAction(&extras.notifyAction());
    addAction(&tray.resumeLastAction());
    addAction(&tray.levellingAction());
    addAction(&tray.keepNextReadyAction());
    addSeparator();
    QAction *preferences = addAction(tr("Preferences..."), this, &PlayerMenu::openPreferences);
    preferences->setObjectName(QStringLiteral("Preferences1"));
    // The key is the player's own (PlayerKeys); the menu only shows it.
    preferences->setShortcut(Qt::CTRL | Qt::Key_Comma);
    preferences->setShortcutVisibleInContextMenu(true);
    addAction(tr("About"), this, &PlayerMenu::openAbout)->setObjectName(QStringLiteral("About1"));

    connect(this, &QMenu::aboutToShow, &tray, &TrayMenu::refreshResumeLast);
    // Its actions stay out of the window's own: their keys are the player's shortcuts already.
    player.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&player, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup(m_player.mapToGlobal(at)); });
}

PlayerMenu::~PlayerMenu()
{
    delete m_preferences;
    delete m_about;
}

void PlayerMenu::openPreferences()
{
    if (!m_preferences) {
        m_preferences = new PreferencesWindow(m_player);
        m_preferences->setWindowIcon(m_player.windowIcon());
    }
    if (!m_preferences->isVisible())
        m_preferences->load();
    bringUp(*m_preferences);
}

void PlayerMenu::openAbout()
{
    if (!m_about) {
        m_about = CreateAboutBox();
        m_about->setWindowIcon(m_player.windowIcon());
    }
    bringUp(*m_about);
}
