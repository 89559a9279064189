#include "TForm1.h"

#include "ButtonFaces.h"
#include "DisplayText.h"
#include "StatusNotifierPresence.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "TfrmPlaylist.h"
#include "X11SystemTray.h"

#include <QActionGroup>
#include <QDBusConnection>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>

namespace {

// Long enough for a panel to restart.
constexpr int TrayGoneGraceMs = 3000;

} // namespace

void TForm1::buildTrayMenu()
{
    popTray = new QMenu(this);
    popTray->setObjectName(QStringLiteral("popTray"));

    QAction *heading = popTray->addAction(QStringLiteral("Actual Playing"));
    heading->setObjectName(QStringLiteral("ActualPlaying1"));
    heading->setEnabled(false);
    popPlaying = popTray->addAction(QString());
    popPlaying->setObjectName(QStringLiteral("popPlaying"));
    popPlaying->setEnabled(false);
    popTray->addSeparator()->setObjectName(QStringLiteral("N2"));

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
        {"Favorites1", "Favorites",
         {{{"NEXT2", "NEXT", &TForm1::NEXT2Click},
           {"PLAY2", "PLAY", &TForm1::PLAY2Click},
           {"STOP2", "STOP", &TForm1::STOP2Click},
           {"PREV2", "PREV", &TForm1::PREV2Click}}}},
        {"Radio1", "Radio",
         {{{"NEXT1", "NEXT", &TForm1::NEXT1Click},
           {"PLAY1", "PLAY", &TForm1::PLAY1Click},
           {"STOP1", "STOP", &TForm1::STOP1Click},
           {"PREV1", "PREV", &TForm1::PREV1Click}}}},
    };
    for (const Submenu &submenu : submenus) {
        QMenu *menu = popTray->addMenu(QLatin1String(submenu.caption));
        menu->menuAction()->setObjectName(QLatin1String(submenu.name));
        for (const Item &item : submenu.items)
            menu->addAction(QLatin1String(item.caption), this, item.handler)->setObjectName(QLatin1String(item.name));
        // The favourites submenu ends with an item that has neither caption nor action.
        if (menu->menuAction()->objectName() == QLatin1String("Favorites1"))
            menu->addAction(QString());
    }

    // A radio-style item, drawn with a bullet: a group that may be left with none checked.
    // It toggles its own mark when chosen; its handler hands the new state on.
    randomize1 = popTray->addAction(QStringLiteral("randomize"), this, &TForm1::randomize1Click);
    randomize1->setObjectName(QStringLiteral("randomize1"));
    randomize1->setCheckable(true);
    auto *randomGroup = new QActionGroup(popTray);
    randomGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    randomGroup->addAction(randomize1);
    m_extras->addTrayItems(*popTray);
    m_resumeLast = popTray->addAction(QStringLiteral("Play the last station at start"), this,
                                      [this](bool resume) { m_session->setResumeLast(resume); });
    m_resumeLast->setObjectName(QStringLiteral("ResumeLast1"));
    m_resumeLast->setCheckable(true);
    popTray->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction *find = popTray->addAction(QStringLiteral("Find stations..."), this, &TForm1::openFindStations);
    find->setObjectName(QStringLiteral("FindStations1"));
    QAction *bringUp = popTray->addAction(QStringLiteral("Bring up Quillo"), this, &TForm1::c1Click);
    bringUp->setObjectName(QStringLiteral("c1"));
    QAction *exit = popTray->addAction(QStringLiteral("Exit"), this, &TForm1::Exit1Click);
    exit->setObjectName(QStringLiteral("Exit1"));

    connect(popTray, &QMenu::aboutToShow, this, &TForm1::refreshTrayMenu);
    connect(popTray, &QMenu::aboutToShow, this, &TForm1::prepareToPlay);

    m_trayPresence = new StatusNotifierPresence(QDBusConnection::sessionBus(), this);
    connect(m_trayPresence, &StatusNotifierPresence::hostedChanged, this, &TForm1::followTrayPresence);
    m_trayGone = new QTimer(this);
    m_trayGone->setSingleShot(true);
    m_trayGone->setInterval(TrayGoneGraceMs);
    connect(m_trayGone, &QTimer::timeout, this, [this] {
        if (m_trayIcon && m_trayIcon->isVisible() && !m_trayPresence->isHosted())
            c1Click();
    });
}

// Qt decides once per program, when a tray icon is first made or asked about, whether its
// icons go to a panel on the session bus; decided before a panel is there, they never go to
// one that comes later. So the icon is made only when a tray is there, or when the windows
// are hidden all the same.
QSystemTrayIcon &TForm1::trayIcon()
{
    if (!m_trayIcon) {
        m_trayOnBus = m_trayPresence->isHosted();
        // Only the context menu opens from the icon: a left click or a double click does nothing.
        m_trayIcon = new QSystemTrayIcon(ApplicationIcon(), this);
        m_trayIcon->setToolTip(QStringLiteral("Quillo Vela"));
        m_trayIcon->setContextMenu(popTray);
    }
    return *m_trayIcon;
}

bool TForm1::isTrayAvailable()
{
    if (!m_trayIcon && !m_trayPresence->isHosted() && !HasX11SystemTray())
        return false;
    trayIcon();
    return m_trayOnBus ? m_trayPresence->isHosted() : QSystemTrayIcon::isSystemTrayAvailable();
}

// A panel that goes away takes the icon along, and the windows hidden in it would have no
// way back: they come back, unless a panel returns first, as one does when it restarts (Qt
// gives a returning panel the icon by itself).
void TForm1::followTrayPresence(bool hosted)
{
    if (hosted || !m_trayOnBus || !m_trayIcon->isVisible())
        m_trayGone->stop();
    else
        m_trayGone->start();
}

void TForm1::refreshTrayMenu()
{
    popPlaying->setText(DisplayText(currentName()));
    randomize1->setChecked(frmPlaylist->isRandomChecked());
    m_resumeLast->setChecked(m_session->resumesLast());
}

void TForm1::sSkinProvider1TitleButtons0MouseUp()
{
    hideToTray(windowState());
}

// The window comes back from the tray in the state it had, maximised or not; full screen ends
// on the way, giving the state from before it.
void TForm1::hideToTray(Qt::WindowStates state)
{
    if (m_beforeFullScreen)
        state = m_beforeFullScreen->state;
    leaveFullScreen();
    m_stateBeforeTray = state & ~(Qt::WindowMinimized | Qt::WindowActive);
    trayIcon().show();
    hide();
    frmPlaylist->hide();
}

void TForm1::c1Click()
{
    setWindowState((isVisible() ? windowState() : m_stateBeforeTray) & ~Qt::WindowMinimized);
    show();
    activateWindow();
    frmPlaylist->show();
    if (m_trayIcon)
        m_trayIcon->hide();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window manager may end full screen by itself, with a key or a menu of its own. On
    // the way in it may report the states it passes through: only once it has shown the
    // window full screen does a report without full screen end it.
    if (event->spontaneous() && m_beforeFullScreen) {
        if (isFullScreen())
            m_fullScreenShown = true;
        else if (m_fullScreenShown && !isMinimized())
            leaveFullScreen();
    }
    // Windows are never hidden where no tray can bring them back: without one, minimising
    // stays an ordinary minimise. The state is taken now: a minimised window can lose its
    // maximised mark before it hides.
    if (isMinimized() && isTrayAvailable()) {
        const Qt::WindowStates state = windowState();
        QTimer::singleShot(0, this, [this, state] { hideToTray(state); });
    }
}
