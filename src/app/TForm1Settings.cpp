#include "TForm1.h"

#include "PlayerPanel.h"

#include "CatalogueFiles.h"
#include "PlayerSettings.h"
#include "ScreenPlacement.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "WindowFullScreen.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr std::array<std::pair<Setting, Category>, CategoryCount> SelectionKeys = {{
    {TvIndex, TvCategory}, {RadioIndex, RadioCategory}, {CamsIndex, CamsCategory}, {FavIndex, FavouritesCategory},
}};

// Positions and sizes describe the whole window, frame included. Bounds saved on a larger
// screen, or at a smaller scale factor, would leave the window partly out of reach: it comes
// back wholly on the screen its corner was on, or on its own screen when that is on none.
void applyBounds(QWidget &window, const QMargins &unframedGuess, const PlayerSettings &settings, Setting top)
{
    const QPoint topLeft(settings.integer(Setting(top + 1)), settings.integer(top));
    const QSize size(settings.integer(Setting(top + 2)), settings.integer(Setting(top + 3)));
    const QScreen *screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = window.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    SetOuterBounds(window, unframedGuess, FitOnScreen(QRect(topLeft, size), available));
}

} // namespace

void TForm1::restorePlaces(const PlayerSettings &settings)
{
    m_panel->chkStretch->setChecked(settings.isOn(Stretch));
    if (m_panel->chkStretch->isChecked())
        chkStretchClick();
    learnWindowFrame();
    applyBounds(*this, m_windowFrame, settings, MainTop);
    applyBounds(*frmPlaylist, m_windowFrame, settings, ListTop);
    frmPlaylist->setActivePage(settings.integer(Page));
    for (const auto &[key, category] : SelectionKeys) {
        frmPlaylist->namesList(category).setSelectedRow(settings.integer(key));
        if (frmPlaylist->namesList(category).selectedRow() >= 0)
            frmPlaylist->SelectStation(category);
    }
    frmPlaylist->setRandomChecked(settings.isOn(Random));
    if (settings.isOn(ListShown))
        showPlaylistWindow();
    else
        frmPlaylist->hide();
}

void TForm1::keepPlaces(PlayerSettings &settings) const
{
    const QRect main = m_fullScreen->boundsToKeep();
    // A playlist window never shown in this run has no frame of its own yet.
    const QRect list = frmPlaylist->geometry().marginsAdded(FrameMargins(*frmPlaylist, m_windowFrame));
    const std::array<int, ListShown + 1> values = {
        m_panel->chkStretch->isChecked(),
        main.y(), main.x(), main.width(), main.height(),
        list.y(), list.x(), list.width(), list.height(),
        frmPlaylist->pageToSave(),
        frmPlaylist->namesList(TvCategory).selectedRow(),
        frmPlaylist->namesList(RadioCategory).selectedRow(),
        frmPlaylist->namesList(CamsCategory).selectedRow(),
        frmPlaylist->namesList(FavouritesCategory).selectedRow(),
        frmPlaylist->isRandomChecked(),
        frmPlaylist->isVisible(),
    };
    for (int key = 0; key <= ListShown; ++key)
        settings.setInteger(Setting(key), values[key]);
}
