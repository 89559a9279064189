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
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows.at(index.row()).text;
    if (role == Qt::DecorationRole && m_logos) {
        const FoundStation &station = m_rows.at(index.row()).station;
        return m_logos->icon(station.logo, QString::fromUtf8(station.name));
    }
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
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

void FoundStationsModel::showLogos(LogoIcons &icons)
{
    beginResetModel();
    m_logos = &icons;
    endResetModel();
}
