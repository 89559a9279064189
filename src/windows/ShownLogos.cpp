/*
 * Watches a list view's scrolling, model changes and viewport visibility, and once a single-shot
 * settle timer fires it tells the logo loader which rows' logos are wanted under this view's place
 * key. Hiding the view or destroying this object clears that list, and a logo that loads repaints
 * the visible rows whose link matches.
 */
#include "ShownLogos.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QListView>
#include <QScrollBar>

ShownLogos::ShownLogos(QListView &view, LogoLoader &loader, int place, RowLogo logoOf, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_viewport(view.viewport())
    , m_loader(&loader)
    , m_place(place)
    , m_logoOf(std::move(logoOf))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ShownLogos::askForShownRows);
    // Every trigger restarts the timer, so continuous scrolling keeps postponing the request until
    // SettleMs pass quietly.
    const auto settleLater = [this] { m_settle.start(); };
    connect(m_view.verticalScrollBar(), &QScrollBar::valueChanged, this, settleLater);
    connect(m_view.model(), &QAbstractItemModel::modelReset, this, settleLater);
    connect(m_view.model(), &QAbstractItemModel::rowsInserted, this, settleLater);
    connect(m_view.model(), &QAbstractItemModel::rowsRemoved, this, settleLater);
    connect(m_view.model(), &QAbstractItemModel::layoutChanged, this, settleLater);
    connect(&loader, &LogoLoader::logoLoaded, this, &ShownLogos::repaintRowsOf);
    // The viewport, not the view itself, receives the Resize, Show and Hide events that
    // eventFilter acts on.
    m_viewport->installEventFilter(this);
}

ShownLogos::~ShownLogos()
{
    // The loader is a QPointer and may already be gone; if it is still there, an empty list tells
    // it that this place wants nothing.
    if (m_loader)
        m_loader->setWanted(m_place, {});
}

bool ShownLogos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        m_settle.start();
    if (event->type() == QEvent::Hide) {
        m_settle.stop();
        if (m_loader)
            m_loader->setWanted(m_place, {});
    }
    return QObject::eventFilter(watched, event);
}

std::pair<int, int> ShownLogos::shownRows() const
{
    const int count = m_view.model()->rowCount();
    if (!m_view.isVisible() || count == 0)
        return {-1, -1};
    const QRect area = m_view.viewport()->rect();
    const QModelIndex first = m_view.indexAt(area.topLeft());
    if (!first.isValid())
        return {-1, -1};
    // indexAt at the bottom-left finds no row when the rows end above the viewport's bottom; the
    // range then runs to the model's last row.
    const QModelIndex last = m_view.indexAt(QPoint(area.left(), area.bottom()));
    return {first.row(), last.isValid() ? last.row() : count - 1};
}

void ShownLogos::askForShownRows()
{
    QList<LogoRequest> shown;
    const auto [first, last] = shownRows();
    for (int row = first; first >= 0 && row <= last; ++row) {
        LogoRequest request = m_logoOf(row);
        if (!request.link.isEmpty())
            shown.append(std::move(request));
    }
    if (m_loader)
        m_loader->setWanted(m_place, shown);
}

void ShownLogos::repaintRowsOf(const QByteArray &link)
{
    const auto [first, last] = shownRows();
    for (int row = first; first >= 0 && row <= last; ++row) {
        if (m_logoOf(row).link == link)
            m_view.update(m_view.model()->index(row, 0));
    }
}
