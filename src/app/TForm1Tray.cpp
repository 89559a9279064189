#include "TForm1.h"

#include "ButtonFaces.h"
#include "DisplayText.h"
#include "TfrmPlaylist.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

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

    struct Submenu {
        const char *name;
        const char *caption;
        const char *suffix;
    };
    for (const Submenu &submenu : {Submenu{"Favorites1", "Favorites", "2"}, Submenu{"Radio1", "Radio", "1"}}) {
        QMenu *menu = popTray->addMenu(QLatin1String(submenu.caption));
        menu->menuAction()->setObjectName(QLatin1String(submenu.name));
        for (const char *item : {"NEXT", "PLAY", "STOP", "PREV"})
            menu->addAction(QLatin1String(item))->setObjectName(QLatin1String(item) + QLatin1String(submenu.suffix));
    }

    randomize1 = popTray->addAction(QStringLiteral("randomize"));
    randomize1->setObjectName(QStringLiteral("randomize1"));
    randomize1->setCheckable(true);
    popTray->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction *bringUp = popTray->addAction(QStringLiteral("Bring up Quillo"), this, &TForm1::c1Click);
    bringUp->setObjectName(QStringLiteral("c1"));
    QAction *exit = popTray->addAction(QStringLiteral("Exit"), this, &TForm1::Exit1Click);
    exit->setObjectName(QStringLiteral("Exit1"));

    connect(popTray, &QMenu::aboutToShow, this, &TForm1::refreshTrayMenu);

    // Only the context menu opens from the icon: a left click or a double click does nothing.
    m_trayIcon = new QSystemTrayIcon(ApplicationIcon(), this);
    m_trayIcon->setToolTip(QStringLiteral("Quillo Vela"));
    m_trayIcon->setContextMenu(popTray);
}

void TForm1::refreshTrayMenu()
{
    popPlaying->setText(DisplayText(m_currentName));
    randomize1->setChecked(frmPlaylist->isRandomChecked());
}

void TForm1::sSkinProvider1TitleButtons0MouseUp()
{
    m_trayIcon->show();
    hide();
    frmPlaylist->hide();
}

void TForm1::c1Click()
{
    showNormal();
    activateWindow();
    frmPlaylist->show();
    m_trayIcon->hide();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Windows are never hidden where no tray can bring them back: without one, minimising
    // stays an ordinary minimise.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, &TForm1::sSkinProvider1TitleButtons0MouseUp);
}
