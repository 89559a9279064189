/*
 * Builds the player window's right-click menu. Most of its items are actions and submenus owned by
 * the tray menu and the player's extras; it also makes two submenus of its own and its own
 * Preferences and About items. The window is switched to a custom context menu, so a right click
 * pops this menu at the cursor, and each showing first has the tray refresh its resume item. The
 * preferences window and the about box are made on first open and deleted with the menu. Because
 * they are held by QPointer, one deleted elsewhere is made again.
 */
#include "PlayerMenu.h"

#include "AboutBox.h"
#include "PlayOnMenu.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "PreferencesWindow.h"
#include "SoundOutputMenu.h"
#include "TimeshiftMenu.h"
#include "TracksMenu.h"
#include "TrayMenu.h"

#include <QMessageBox>

namespace {

// Show, raise, then activate: a hidden window appears, one behind others comes to the front, and
// it takes the keyboard focus.
void bringUp(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

PlayerMenu::PlayerMenu(PlayerApplication &application, QWidget &window, TrayMenu &tray)
    : QMenu(&window)
    , m_application(application)
    , m_window(window)
{
    setObjectName(QStringLiteral("popPlayer"));
    PlayerExtras &extras = application.extras();
    addAction(&tray.findStationsAction());
    addAction(&tray.guideAction());
    addAction(&extras.whatPlayedAction());
    addAction(&extras.recordAction());
    addMenu(&extras.timeshiftMenu());
    addMenu(&tray.playOnMenu());
    // These two submenus have this menu as parent, so they go with it; the shared actions stay
    // owned by the tray and the extras.
    addMenu(new SoundOutputMenu(application.session(), application.settings(), application.writesDataDirectory(), this));
    addMenu(new TracksMenu(application.session(), this));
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
    // Shows the shortcut text in the menu even where the platform would leave it out of context
    // menus.
    preferences->setShortcutVisibleInContextMenu(true);
    addAction(tr("About"), this, &PlayerMenu::openAbout)->setObjectName(QStringLiteral("About1"));

    // Connected once, so every popup shows the resume item's current state, not the one it had
    // when the menu was built.
    connect(this, &QMenu::aboutToShow, &tray, &TrayMenu::refreshResumeLast);
    // Its actions stay out of the window's own: their keys are the player's shortcuts already.
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in window coordinates, and popup needs screen coordinates.
    connect(&window, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup(m_window.mapToGlobal(at)); });
}

PlayerMenu::~PlayerMenu()
{
    // A QPointer that is null, for a window never opened or already deleted, makes these deletes
    // do nothing.
    delete m_preferences;
    delete m_about;
}

void PlayerMenu::openPreferences()
{
    if (!m_preferences) {
        m_preferences = new PreferencesWindow(m_application);
        m_preferences->setWindowIcon(m_window.windowIcon());
    }
    // Loads only a hidden window, so bringing up one already open does not load again over what it
    // shows.
    if (!m_preferences->isVisible())
        m_preferences->load();
    bringUp(*m_preferences);
}

void PlayerMenu::openAbout()
{
    if (!m_about) {
        m_about = CreateAboutBox();
        m_about->setWindowIcon(m_window.windowIcon());
    }
    bringUp(*m_about);
}
