/*
 * Serves a flat list of result rows to views. Each row gives its text for display, a tooltip
 * extended by the optional addition callback, and, once showLogos has set the icon source, its
 * station's logo.
 */
#include "FoundStationsModel.h"

#include "LogoIcons.h"

int FoundStationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FoundStationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == Qt::ToolTipRole && m_toolTipAddition) {
        const QString addition = m_toolTipAddition(row.station);
        return addition.isEmpty() ? row.text : row.text + u'\n' + addition;
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return row.text;
    if (role == Qt::DecorationRole && m_logos)
        return m_logos->icon(row.station.logo, QString::fromUtf8(row.station.name));
    return {};
}

void FoundStationsModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void FoundStationsModel::appendRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    // Appending 3 rows after 5 announces rows 5 to 7. The early return above avoids announcing a
    // range whose last row is below its first.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

void FoundStationsModel::showLogos(LogoIcons &icons)
{
    // The reset makes views ask every row for its decoration again.
    beginResetModel();
    m_logos = &icons;
    endResetModel();
}
