#pragma once

#include "LineList.h"

#include <QAbstractListModel>

#include <optional>

// One category of the catalogue: its station names and their encoded links, paired by
// index. Every insertion and removal touches both at the same index, so a name and a link
// never come from different rows. The model shows the names; the links are never shown.
//
// The two files of a category are loaded separately and may differ in length: a name past
// the end of the links has no link.
class StationList : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit StationList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const LineList &names() const { return m_names; }
    const LineList &links() const { return m_links; }
    qsizetype count() const { return m_names.size(); }
    QByteArray name(qsizetype row) const { return m_names.at(row); }
    std::optional<QByteArray> link(qsizetype row) const;
    // The link of a row as it plays, decoded from its stored form; empty for a row without one.
    QByteArray playableLink(qsizetype row) const;
    // The first row whose stored link is the link encoded as the player encodes it, or -1:
    // without decoding the list, so a catalogue of any size answers at once.
    qsizetype rowOfLink(QByteArrayView link) const;
    // The names with A-Z lowered, kept until the names change, for searching.
    const LineList &loweredNames() const;

    void setNames(LineList names);
    void setLinks(LineList links);
    // A name or link that would not stay one line in its file (see LineList::fitsOneLine) is
    // refused: false, and nothing changes.
    bool append(QByteArrayView name, QByteArrayView link);
    void removeAt(qsizetype row);
    // Gives the station at a row another name and link, in place; refused as append is.
    bool replaceAt(qsizetype row, QByteArrayView name, QByteArrayView link);

private:
    LineList m_names;
    LineList m_links;
    mutable std::optional<LineList> m_loweredNames;
};
