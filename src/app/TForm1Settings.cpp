#include "TForm1.h"

#include "PlayerPanel.h"

#include "Dialogs.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "ScreenPlacement.h"
#include "StationListView.h"
#include "StatusLine.h"
#include "TfrmPlaylist.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QFileInfo>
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

void TForm1::LoadSettings()
{
    if (firstActivationDone)
        return;
    if (m_settings.readFailed())
        setStatusText(StatusLine(tr("Unable to read %1! Defaults used.").arg(QFileInfo(m_settings.path()).fileName())));

    m_panel->chkStretch->setChecked(m_settings.isOn(Stretch));
    if (m_panel->chkStretch->isChecked())
        chkStretchClick();
    learnWindowFrame();
    applyBounds(*this, m_windowFrame, m_settings, MainTop);
    applyBounds(*frmPlaylist, m_windowFrame, m_settings, ListTop);
    frmPlaylist->setActivePage(m_settings.integer(Page));
    for (const auto &[key, category] : SelectionKeys) {
        frmPlaylist->namesList(category).setSelectedRow(m_settings.integer(key));
        if (frmPlaylist->namesList(category).selectedRow() >= 0)
            frmPlaylist->SelectStation(category);
    }
    frmPlaylist->setRandomChecked(m_settings.isOn(Random));
    if (m_settings.isOn(ListShown))
        showPlaylistWindow();
    else
        frmPlaylist->hide();
    m_extras->followSettings(m_settings);
    m_session->followSettings(m_settings, cacheFolder());
    frmPlaylist->PageControl1Change();
    m_library.favourites().load();
    m_guide->activate(m_settings);
}

void TForm1::SaveSettings()
{
    const QRect main = m_beforeFullScreen ? m_beforeFullScreen->bounds : frameGeometry();
    // A playlist window never shown in this run has no frame of its own yet.
    const QRect list = frmPlaylist->geometry().marginsAdded(FrameMargins(*frmPlaylist, m_windowFrame));
    const std::array<int, ClosingSettingCount> values = {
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
        m_settings.integer(Notify),
        m_settings.integer(ResumeLast),
        m_settings.integer(Levelling),
        m_settings.integer(Prefetch),
    };
    for (int key = 0; key < ClosingSettingCount; ++key)
        m_settings.setInteger(Setting(key), values[key]);
    // The favourites are the user's own work, the settings only where things were: the
    // favourites are written whatever becomes of the settings file.
    m_library.favourites().save();
    // A settings file that could not be read is left as it is: rewritten, it would lose
    // whatever it holds besides this program's keys.
    if (!m_settings.readFailed() && !m_settings.save())
        m_setup.dialogs->error(tr("Unable to write to %1").arg(m_settings.path()));
}
