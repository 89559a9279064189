/*
 * Adds logos to the favourites list. ShowFavouriteLogos builds one LogoIcons sized to a text line,
 * a row-to-logo lookup through the favourites store, a delegate that draws a loaded logo as the
 * row's decoration, and a ShownLogos given the same lookup. All three are parented to the view.
 */
#include "FavouriteLogoRows.h"

#include "FavouritesStore.h"
#include "LinkCodec.h"
#include "LogoIcons.h"
#include "ShownLogos.h"
#include "StationListView.h"

#include <QStyledItemDelegate>

namespace {

// Adds a row's logo to what the list's own painting shows.
class RowLogoDelegate : public QStyledItemDelegate
{
public:
    RowLogoDelegate(LogoIcons &icons, ShownLogos::RowLogo logoOf, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_icons(icons)
        , m_logoOf(std::move(logoOf))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QByteArray link = m_logoOf(index.row()).link;
        // A row without a logo, or one whose image is not loaded yet, is drawn exactly as the
        // plain list draws it.
        if (link.isEmpty() || m_icons.loader().image(link).isNull())
            return;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon(m_icons.icon(link, option->text));
        option->decorationSize = {m_icons.side(), m_icons.side()};
    }

private:
    LogoIcons &m_icons;
    const ShownLogos::RowLogo m_logoOf;
};

} // namespace

void ShowFavouriteLogos(StationListView &view, FavouritesStore &favourites, LogoLoader &loader)
{
    // One text line high, so a logo never makes its row taller.
    const int side = view.fontMetrics().height();
    auto *icons = new LogoIcons(loader, side, &view);
    // Captures the store by reference, so it must outlive the view. A row without a stored link
    // decodes an empty link.
    ShownLogos::RowLogo logoOf = [&favourites](int row) {
        const QByteArray link = DecodeStoredLink(favourites.stations().link(row).value_or(QByteArray()));
        return LogoRequest{favourites.logoFor(link), favourites.requestFor(link).referrer};
    };
    view.setItemDelegate(new RowLogoDelegate(*icons, logoOf, &view));
    new ShownLogos(view, loader, LogoPlace::PlaylistRows, std::move(logoOf), &view);
}
