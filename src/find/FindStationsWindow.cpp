#include "FindStationsWindow.h"

#include "DirectorySetting.h"
#include "LogoIcons.h"
#include "LogoLoader.h"
#include "RadioTab.h"
#include "ScreenPlacement.h"
#include "SearchPanel.h"
#include "TvTab.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

FindStationsWindow::FindStationsWindow(const Setup &setup, FoundStationPlayer &player, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("findStations"));
    setWindowTitle(tr("Find stations"));
    resize(720, 520);
    m_tabs = new QTabWidget(this);
    m_tabs->setAccessibleName(tr("Directories"));
    m_radio = new RadioTab(ParseDirectorySetting(setup.radioDirectory), player, m_tabs);
    m_tv = new TvTab(ParseDirectorySetting(setup.tvDirectory), setup.cacheFolder, player, m_tabs);
    m_tabs->addTab(m_radio, tr("Radio"));
    m_tabs->addTab(m_tv, tr("TV"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    const auto addShortcut = [this](const QKeySequence &keys, auto action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Shift+Tab arrives as Backtab, and with Ctrl held some systems send either.
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { switchTab(1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { switchTab(-1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { switchTab(-1); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        (m_tabs->currentWidget() == m_radio ? m_radio->panel() : m_tv->panel()).addCurrent();
    });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { focusCurrentSearch(); });
}

void FindStationsWindow::bringUp()
{
    placeOnScreen();
    show();
    raise();
    activateWindow();
    focusCurrentSearch();
}

void FindStationsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape comes here, as to a dialog, only when no part of the window took it: the country
    // names offered while typing close first.
    if (event->matches(QKeySequence::Cancel))
        close();
    else
        QWidget::keyPressEvent(event);
}

void FindStationsWindow::placeOnScreen()
{
    const QWidget *opener = parentWidget() ? parentWidget()->window() : nullptr;
    // Until it is first shown the window has no frame: the opener's is the one it will get.
    const QMargins unframedGuess = opener ? FrameMargins(*opener) : QMargins();
    QRect outer = geometry().marginsAdded(FrameMargins(*this, unframedGuess));
    const QScreen *screen = nullptr;
    if (!m_placed && opener) {
        outer.moveCenter(opener->frameGeometry().center());
        screen = opener->screen();
    } else {
        // Moved to another screen, it stays there; left off every screen, it comes back to the opener's.
        screen = QGuiApplication::screenAt(outer.center());
        if (!screen)
            screen = opener ? opener->screen() : this->screen();
    }
    m_placed = true;
    if (screen)
        SetOuterBounds(*this, unframedGuess, FitOnScreen(outer, screen->availableGeometry()));
}

void FindStationsWindow::switchTab(int step)
{
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
    focusCurrentSearch();
}

void FindStationsWindow::focusCurrentSearch()
{
    (m_tabs->currentWidget() == m_radio ? m_radio->panel() : m_tv->panel()).focusSearch();
}

void FindStationsWindow::showLogos(LogoLoader &loader)
{
    auto *icons = new LogoIcons(loader, LogoIconSide, this);
    m_radio->panel().showLogos(*icons, LogoPlace::RadioResults);
    m_tv->panel().showLogos(*icons, LogoPlace::TvResults);
}
