/*
 * Shows station logos in a StationListView: a delegate adds a row's logo as its decoration once
 * the loader holds the image, and a ShownLogos object works from the same row-to-logo function.
 * When the library learns logos, ShownLogos is told the rows changed and the viewport repaints, so
 * a logo learned late appears.
 */
#include "StationLogoRows.h"

#include "LogoIcons.h"
#include "ShownLogos.h"
#include "StationLibrary.h"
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
        // A row with no logo link, or whose image is not loaded yet, keeps the plain painting and
        // no decoration space.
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

void ShowStationLogos(StationListView &view, StationLibrary &library, Category list, LogoLoader &loader)
{
    // The icon side is one text line, so the rows keep their height.
    const int side = view.fontMetrics().height();
    auto *icons = new LogoIcons(loader, side, &view);
    ShownLogos::RowLogo logoOf = [&library, list](int row) {
        const Station station = library.stationAt(list, row);
        return LogoRequest{station.logo, station.request.referrer};
    };
    view.setItemDelegate(new RowLogoDelegate(*icons, logoOf, &view));
    auto *shown = new ShownLogos(view, loader, LogoPlace::PlaylistRows + int(list), std::move(logoOf), &view);
    QObject::connect(&library, &StationLibrary::logosLearned, shown, [shown, &view] {
        shown->rowsChanged();
        view.viewport()->update();
    });
}
