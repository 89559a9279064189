/*
 * Shows a category's names as list rows and keeps the links in a second LineList at the same
 * indices. The two lists may differ in length, so link(), rowOfLink() and removeAt() check the
 * link bounds. Each change to the names clears the lowered copy that loweredNames() builds on
 * first use. Each change also goes through the model's row signals or dataChanged, so views
 * follow.
 */
#include "StationList.h"

#include "DisplayText.h"
#include "LinkCodec.h"

#include <algorithm>

StationList::StationList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int StationList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant StationList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_names.size())
        return {};
    return DisplayText(m_names.view(index.row()));
}

std::optional<QByteArray> StationList::link(qsizetype row) const
{
    if (row < 0 || row >= m_links.size())
        return std::nullopt;
    return m_links.at(row);
}

QByteArray StationList::playableLink(qsizetype row) const
{
    return DecodeStoredLink(link(row).value_or(QByteArray()));
}

qsizetype StationList::rowOfLink(QByteArrayView link) const
{
    if (link.isEmpty())
        return -1;
    // The query is encoded once and compared with stored bytes, instead of decoding each row; rows
    // past either list are not searched, so a link without a name is never matched.
    const QByteArray stored = EncodeLinkForStorage(link);
    const qsizetype rows = std::min(m_names.size(), m_links.size());
    for (qsizetype row = 0; row < rows; ++row) {
        if (m_links.view(row) == stored)
            return row;
    }
    return -1;
}

const LineList &StationList::loweredNames() const
{
    // mutable, so this const getter can build the copy on first use after a change and keep it
    // until the next one.
    if (!m_loweredNames)
        m_loweredNames = m_names.withAsciiLettersLowered();
    return *m_loweredNames;
}

void StationList::setNames(LineList names)
{
    m_loweredNames.reset();
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

void StationList::setLinks(LineList links)
{
    m_links = std::move(links);
}

bool StationList::append(QByteArrayView name, QByteArrayView link)
{
    if (!LineList::fitsOneLine(name) || !LineList::fitsOneLine(link))
        return false;
    // Links that fell short of the names are filled with empty ones first, so the new
    // link lands at the same index as the new name (surplus links, which belong to no
    // name, move one place down).
    while (m_links.size() < m_names.size())
        m_links.append({});
    const int row = int(m_names.size());
    m_loweredNames.reset();
    beginInsertRows({}, row, row);
    m_names.append(name);
    m_links.insert(row, link);
    endInsertRows();
    return true;
}

bool StationList::replaceAt(qsizetype row, QByteArrayView name, QByteArrayView link)
{
    if (!LineList::fitsOneLine(name) || !LineList::fitsOneLine(link))
        return false;
    // A row past the end of the links gets empty links up to it, so the new link lands at that
    // row.
    while (m_links.size() <= row)
        m_links.append({});
    m_loweredNames.reset();
    m_names.removeAt(row);
    m_names.insert(row, name);
    m_links.removeAt(row);
    m_links.insert(row, link);
    // The row count stays the same, so only dataChanged is emitted.
    const QModelIndex changed = index(int(row));
    emit dataChanged(changed, changed);
    return true;
}

void StationList::removeAt(qsizetype row)
{
    m_loweredNames.reset();
    beginRemoveRows({}, int(row), int(row));
    m_names.removeAt(row);
    // A name past the end of the links has no link to remove.
    if (row < m_links.size())
        m_links.removeAt(row);
    endRemoveRows();
}
