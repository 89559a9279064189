/*
 * Keeps a logo loader's wanted list for one place equal to the logos of the list rows on screen.
 * Scrolling, model resets, inserted rows, and viewport resizes and shows only restart a
 * single-shot settle timer. The timer's timeout reads the visible rows and calls setWanted, so a
 * fast scroll makes one request, at its end. Hiding the viewport, or destroying this object, sets
 * the list to empty. Each loaded logo makes the model repaint the visible rows that show its link.
 */
#include "ShownLogos.h"

#include "FoundStationsModel.h"
#include "LogoIcons.h"
#include "LogoLoader.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>

ShownLogos::ShownLogos(QListView &view, FoundStationsModel &model, LogoIcons &icons, int place, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_model(model)
    , m_icons(icons)
    , m_place(place)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ShownLogos::askForShownRows);
    const auto settleLater = [this] { m_settle.start(); };
    connect(m_view.verticalScrollBar(), &QScrollBar::valueChanged, this, settleLater);
    connect(&m_model, &QAbstractItemModel::modelReset, this, settleLater);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, settleLater);
    connect(&m_icons.loader(), &LogoLoader::logoLoaded, this, &ShownLogos::repaintRowsOf);
    // The viewport, not the view, is watched, because its size and visibility decide which rows
    // are on screen.
    m_view.viewport()->installEventFilter(this);
}

ShownLogos::~ShownLogos()
{
    m_icons.loader().setWanted(m_place, {});
}

bool ShownLogos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view.viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_settle.start();
    if (watched == m_view.viewport() && event->type() == QEvent::Hide)
        m_icons.loader().setWanted(m_place, {});
    return QObject::eventFilter(watched, event);
}

std::pair<int, int> ShownLogos::shownRows() const
{
    // A hidden view or an empty model counts as no rows shown.
    if (!m_view.isVisible() || m_model.rowCount() == 0)
        return {-1, -1};
    const QRect area = m_view.viewport()->rect();
    const QModelIndex first = m_view.indexAt(area.topLeft());
    if (!first.isValid())
        return {-1, -1};
    // When the bottom edge falls below the last row, as in a short list, the model's final row is
    // taken instead. For example, 5 rows in a tall view give {0, 4}.
    const QModelIndex last = m_view.indexAt(QPoint(area.left(), area.bottom()));
    return {first.row(), last.isValid() ? last.row() : m_model.rowCount() - 1};
}

void ShownLogos::askForShownRows()
{
    QList<LogoRequest> shown;
    const auto [first, last] = shownRows();
    // The first >= 0 test makes the loop empty when shownRows returns {-1, -1}.
    for (int row = first; first >= 0 && row <= last; ++row) {
        const FoundStation &station = m_model.row(row).station;
        // Rows without a logo are not asked for.
        if (!station.logo.isEmpty())
            shown.append({station.logo, station.referrer});
    }
    m_icons.loader().setWanted(m_place, shown);
}

void ShownLogos::repaintRowsOf(const QByteArray &link)
{
    const auto [first, last] = shownRows();
    for (int row = first; first >= 0 && row <= last; ++row) {
        // Only rows on screen are repainted; rows off screen get the logo when scrolled back.
        if (m_model.row(row).station.logo == link)
            m_model.logoChanged(row);
    }
}
