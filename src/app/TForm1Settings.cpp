#include "TForm1.h"

#include "PlayerPanel.h"

#include "DataDirectory.h"
#include "Dialogs.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "ProfileFile.h"
#include "ScreenPlacement.h"
#include "SettingKeys.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr std::array<std::pair<SettingKey, Category>, CategoryCount> SelectionKeys = {{
    {TvIndex, TvCategory}, {RadioIndex, RadioCategory}, {CamsIndex, CamsCategory}, {FavIndex, FavouritesCategory},
}};

int read(const ProfileFile &profile, SettingKey key)
{
    return profile.readInteger(SettingsSection, Settings[key].key, Settings[key].defaultValue);
}

// Positions and sizes describe the whole window, frame included. Bounds saved on a larger
// screen, or at a smaller scale factor, would leave the window partly out of reach: it comes
// back wholly on the screen its corner was on, or on its own screen when that is on none.
void applyBounds(QWidget &window, const QMargins &unframedGuess, const ProfileFile &profile, SettingKey top)
{
    const QPoint topLeft(read(profile, SettingKey(top + 1)), read(profile, top));
    const QSize size(read(profile, SettingKey(top + 2)), read(profile, SettingKey(top + 3)));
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
    const ProfileFile profile(SettingsFilePath(m_setup.dataDirectory));
    if (profile.readFailed())
        setStatusText(QStringLiteral("  Status: Unable to read %1! Defaults used.").arg(QFileInfo(profile.path()).fileName()));

    m_panel->chkStretch->setChecked(read(profile, Stretch) != 0);
    if (m_panel->chkStretch->isChecked())
        chkStretchClick();
    learnWindowFrame();
    applyBounds(*this, m_windowFrame, profile, MainTop);
    applyBounds(*frmPlaylist, m_windowFrame, profile, ListTop);
    frmPlaylist->setActivePage(read(profile, Page));
    for (const auto &[key, category] : SelectionKeys) {
        frmPlaylist->namesList(category).setSelectedRow(read(profile, key));
        if (frmPlaylist->namesList(category).selectedRow() >= 0)
            frmPlaylist->SelectStation(category);
    }
    frmPlaylist->setRandomChecked(read(profile, Random) != 0);
    frmPlaylist->setVisible(read(profile, ListShown) != 0);
    m_extras->setNotifying(read(profile, Notify) != 0);
    m_session->setResumeLast(read(profile, ResumeLast) != 0);
    m_session->setLevelling(read(profile, Levelling) != 0);
    m_session->setKeepNextReady(read(profile, Prefetch) != 0);
    frmPlaylist->PageControl1Change();
    m_library.favourites().load();
    m_guide->activate(profile.readString(SettingsSection, GuideSourcesKey).value_or(QByteArray()));
}

void TForm1::SaveSettings()
{
    ProfileFile profile(SettingsFilePath(m_setup.dataDirectory));
    const QRect main = m_beforeFullScreen ? m_beforeFullScreen->bounds : frameGeometry();
    // A playlist window never shown in this run has no frame of its own yet.
    const QRect list = frmPlaylist->geometry().marginsAdded(FrameMargins(*frmPlaylist, m_windowFrame));
    const std::array<int, SettingKeyCount> values = {
        m_panel->chkStretch->isChecked(),
        main.y(), main.x(), main.width(), main.height(),
        list.y(), list.x(), list.width(), list.height(),
        frmPlaylist->activePage(),
        frmPlaylist->namesList(TvCategory).selectedRow(),
        frmPlaylist->namesList(RadioCategory).selectedRow(),
        frmPlaylist->namesList(CamsCategory).selectedRow(),
        frmPlaylist->namesList(FavouritesCategory).selectedRow(),
        frmPlaylist->isRandomChecked(),
        frmPlaylist->isVisible(),
        m_extras->notifies(),
        m_session->resumesLast(),
        m_session->levels(),
        m_session->keepsNextReady(),
    };
    for (int key = 0; key < SettingKeyCount; ++key)
        profile.writeInteger(SettingsSection, Settings[key].key, values[key]);
    // The favourites are the user's own work, the settings only where things were: the
    // favourites are written whatever becomes of the settings file.
    m_library.favourites().save();
    // A settings file that could not be read is left as it is: rewritten, it would lose
    // whatever it holds besides this program's keys.
    if (!profile.readFailed() && !profile.save())
        m_setup.dialogs->error(QStringLiteral("Unable to write to %1").arg(profile.path()));
}
