#include "TForm1.h"

#include "DataDirectory.h"
#include "Dialogs.h"
#include "ProfileFile.h"
#include "SettingKeys.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {

constexpr std::array<std::pair<SettingKey, Category>, CategoryCount> SelectionKeys = {{
    {TvIndex, TvCategory}, {RadioIndex, RadioCategory}, {CamsIndex, CamsCategory}, {FavIndex, FavouritesCategory},
}};

int read(const ProfileFile &profile, SettingKey key)
{
    return profile.readInteger(SettingsSection, Settings[key].key, Settings[key].defaultValue);
}

// The frame around a window's client area. A window that has not been on the screen yet
// knows no frame of its own: the playlist window is usually hidden when its bounds are
// restored, and is framed as the player window is, which is on the screen by then. Taken
// as frameless, it moved and grew by its frame at every start.
QMargins frameMargins(const QWidget &window, const QWidget &framedAlike)
{
    const QWidget &framed = window.frameGeometry() != window.geometry() ? window : framedAlike;
    const QRect outer = framed.frameGeometry();
    const QRect inner = framed.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Positions and sizes describe the whole window, frame included. Each value is applied by
// itself, so the window's minimum size and the playlist's snapping act on every step.
void applyBounds(QWidget &window, const QWidget &framedAlike, const ProfileFile &profile, SettingKey top)
{
    const auto change = [&](auto edit) {
        const QMargins frame = frameMargins(window, framedAlike);
        QRect outer = window.geometry().marginsAdded(frame);
        edit(outer);
        window.setGeometry(outer.marginsRemoved(frame));
    };
    change([&](QRect &outer) { outer.moveTop(read(profile, top)); });
    change([&](QRect &outer) { outer.moveLeft(read(profile, SettingKey(top + 1))); });
    change([&](QRect &outer) { outer.setWidth(read(profile, SettingKey(top + 2))); });
    change([&](QRect &outer) { outer.setHeight(read(profile, SettingKey(top + 3))); });
}

} // namespace

void TForm1::LoadSettings()
{
    if (firstActivationDone)
        return;
    const ProfileFile profile(SettingsFilePath(m_setup.dataDirectory));
    if (profile.readFailed())
        setStatusText(QStringLiteral("  Status: Unable to read %1! Defaults used.").arg(QFileInfo(profile.path()).fileName()));

    chkStretch->setChecked(read(profile, Stretch) != 0);
    if (chkStretch->isChecked())
        chkStretchClick();
    applyBounds(*this, *this, profile, MainTop);
    applyBounds(*frmPlaylist, *this, profile, ListTop);
    frmPlaylist->setActivePage(read(profile, Page));
    for (const auto &[key, category] : SelectionKeys) {
        frmPlaylist->namesList(category).setSelectedRow(read(profile, key));
        if (frmPlaylist->namesList(category).selectedRow() >= 0)
            frmPlaylist->SelectStation(category);
    }
    frmPlaylist->setRandomChecked(read(profile, Random) != 0);
    frmPlaylist->setVisible(read(profile, ListShown) != 0);
    frmPlaylist->PageControl1Change();
    ReadFavouriteFiles(m_setup.dataDirectory, frmPlaylist->stations(FavouritesCategory));
}

void TForm1::SaveSettings()
{
    ProfileFile profile(SettingsFilePath(m_setup.dataDirectory));
    const QRect main = frameGeometry();
    const QRect list = frmPlaylist->frameGeometry();
    const std::array<int, SettingKeyCount> values = {
        chkStretch->isChecked(),
        main.y(), main.x(), main.width(), main.height(),
        list.y(), list.x(), list.width(), list.height(),
        frmPlaylist->activePage(),
        frmPlaylist->namesList(TvCategory).selectedRow(),
        frmPlaylist->namesList(RadioCategory).selectedRow(),
        frmPlaylist->namesList(CamsCategory).selectedRow(),
        frmPlaylist->namesList(FavouritesCategory).selectedRow(),
        frmPlaylist->isRandomChecked(),
        frmPlaylist->isVisible(),
    };
    for (int key = 0; key < SettingKeyCount; ++key)
        profile.writeInteger(SettingsSection, Settings[key].key, values[key]);
    // A settings file that could not be read is left as it is: rewritten, it would lose
    // whatever it holds besides this program's keys.
    if (!profile.readFailed() && !profile.save()) {
        m_setup.dialogs->error(QStringLiteral("Unable to write to %1").arg(profile.path()));
        return;
    }
    WriteFavouriteFiles(m_setup.dataDirectory, frmPlaylist->stations(FavouritesCategory));
}
