#include "TfrmPlaylist.h"

#include "DisplayText.h"
#include "FavouritesStore.h"
#include "LinkCodec.h"
#include "PlayerWindowAccess.h"
#include "StationDialog.h"
#include "StationListView.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

const QString PlaylistFilter = QStringLiteral("Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)");

} // namespace

void TfrmPlaylist::AddStationClick()
{
    StationDialog dialog(QStringLiteral("Add station"), this);
    if (dialog.exec() == QDialog::Accepted)
        m_favourites.add({dialog.name(), dialog.link(), {}});
}

void TfrmPlaylist::EditStationClick()
{
    const int row = m_lists[FavouritesCategory]->selectedRow();
    if (row < 0) {
        m_player.setStatusText(QStringLiteral("Status: Please select station first"));
        return;
    }
    const StationList &favourites = m_favourites.stations();
    const QByteArray oldName = favourites.name(row);
    StationDialog dialog(QStringLiteral("Edit station"), this);
    dialog.setStation(DisplayText(oldName),
                      QString::fromUtf8(DecodeStoredLink(favourites.link(row).value_or(QByteArray()))));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name left as it was keeps its bytes, whatever character set they are in.
    const QByteArray name = dialog.nameEdit().text().simplified() == DisplayText(oldName).simplified() ? oldName
                                                                                                      : dialog.name();
    if (m_favourites.edit(row, name, dialog.link()))
        m_lists[FavouritesCategory]->setSelectedRow(row);
}

void TfrmPlaylist::ImportPlaylistClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import playlist"), QString(), PlaylistFilter);
    if (!path.isEmpty())
        m_favourites.importPlaylistFile(path);
}

void TfrmPlaylist::ExportFavouritesClick()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export favourites"),
                                                      QStringLiteral("favourites.m3u"),
                                                      QStringLiteral("M3U playlist (*.m3u);;PLS playlist (*.pls)"));
    if (!path.isEmpty())
        m_favourites.exportTo(path);
}
