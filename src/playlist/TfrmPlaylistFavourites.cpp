/*
 * Handles the favourites page's menu commands. Most open a dialog (station editor or file chooser)
 * and ask the FavouritesStore to change anything only once it is accepted. Afterwards the
 * favourites list's selection is set to where the changed entry now stands.
 */
#include "TfrmPlaylist.h"

#include "DisplayText.h"
#include "FavouritesStore.h"
#include "PlayerWindowAccess.h"
#include "StationDialog.h"
#include "StationListView.h"

#include <QFileDialog>
#include <QLineEdit>

#include <array>
#include <optional>
#include <utility>

namespace {

// Only marked for translation here; tr() translates it where the dialog opens.
const char PlaylistFilter[] = QT_TRANSLATE_NOOP("TfrmPlaylist", "Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)");

// The formats the favourites are written in, as the export dialog offers them.
const std::array<std::pair<const char *, PlaylistFileFormat>, 3> ExportFormats{{
    {QT_TRANSLATE_NOOP("TfrmPlaylist", "M3U playlist (*.m3u)"), PlaylistFileFormat::M3u},
    {QT_TRANSLATE_NOOP("TfrmPlaylist", "PLS playlist (*.pls)"), PlaylistFileFormat::Pls},
    {QT_TRANSLATE_NOOP("TfrmPlaylist", "XSPF playlist (*.xspf)"), PlaylistFileFormat::Xspf},
}};

} // namespace

void TfrmPlaylist::AddStationClick()
{
    StationDialog dialog(tr("Add station"), this);
    if (dialog.exec() == QDialog::Accepted)
        favourites().add({dialog.name(), dialog.link(), {}});
}

void TfrmPlaylist::EditStationClick()
{
    // Editing needs a selected favourite; with none, the status line asks for one and no dialog
    // opens.
    const int row = m_lists[FavouritesCategory]->selectedRow();
    if (row < 0) {
        m_player.setStatusText(tr("Status: Please select station first"));
        return;
    }
    const Station favourite = favourites().stationAt(row);
    const QByteArray oldName = favourite.name;
    StationDialog dialog(tr("Edit station"), this);
    dialog.setStation(DisplayText(oldName), QString::fromUtf8(favourite.link));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name left as it was keeps its bytes, whatever character set they are in.
    const QByteArray name = dialog.nameEdit().text().simplified() == DisplayText(oldName).simplified() ? oldName
                                                                                                      : dialog.name();
    // The row is selected again only when the store reports the edit done.
    if (favourites().edit(row, name, dialog.link()))
        m_lists[FavouritesCategory]->setSelectedRow(row);
}

void TfrmPlaylist::ImportPlaylistClick()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import playlist"), QString(), tr(PlaylistFilter));
    if (!path.isEmpty())
        favourites().importPlaylistFile(path);
}

void TfrmPlaylist::ExportFavouritesClick()
{
    QStringList filters;
    for (const auto &[filter, _] : ExportFormats)
        filters.append(tr(filter));
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export favorites"),
                                                      QStringLiteral("favorites.m3u"),
                                                      filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    // The chosen filter is matched back to its format by its translated caption; a filter not in
    // the table leaves format empty for exportTo.
    std::optional<PlaylistFileFormat> format;
    for (const auto &[filter, filterFormat] : ExportFormats) {
        if (tr(filter) == chosen)
            format = filterFormat;
    }
    favourites().exportTo(path, format);
}

void TfrmPlaylist::UndoRemoveClick()
{
    // undoRemove gives the row the favourite returned to, or nothing. The actions are updated
    // either way.
    if (const std::optional<int> row = favourites().undoRemove())
        m_lists[FavouritesCategory]->setSelectedRow(*row);
    updateFavouriteActions();
}

void TfrmPlaylist::MoveFavourite(int step)
{
    StationListView &list = *m_lists[FavouritesCategory];
    const int row = list.selectedRow();
    // Example: row 0 with step -1 asks move(0, -1); if move reports false the selection stays on
    // 0, otherwise it follows to row + step.
    if (row >= 0)
        list.setSelectedRow(favourites().move(row, row + step) ? row + step : row);
}
