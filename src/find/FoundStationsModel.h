#pragma once

#include "FoundStation.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <functional>

class LogoIcons;

// The results of one tab: a line of text per station, and what playing it needs.
class FoundStationsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Row {
        QString text;
        Station station;
        QByteArray radioUuid;  // radio results only: the key a play is counted under
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setRows(QList<Row> rows);
    void appendRows(QList<Row> rows);
    const Row &row(int index) const { return m_rows.at(index); }
    // A line that the tooltip of a row adds under its text (what a TV channel shows now).
    void setToolTipAddition(std::function<QString(const Station &)> addition) { m_toolTipAddition = std::move(addition); }

    // Each row shows its station's logo, or the fallback until the logo is there.
    void showLogos(LogoIcons &icons);

private:
    QList<Row> m_rows;
    LogoIcons *m_logos = nullptr;
    std::function<QString(const Station &)> m_toolTipAddition;
};
