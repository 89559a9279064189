#pragma once

#include "CatalogueFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <utility>

// A catalogue category's stations as (name, link) rows.
using StationRows = QList<std::pair<QByteArray, QByteArray>>;

// A data directory of the player's in a fresh temporary folder, removed with the object.
class TempDataDir
{
public:
    TempDataDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;  // empty when missing
    bool exists(const QString &name) const;

    // Links are stored encoded as the player writes them, or plain as old catalogues hold them.
    enum class Links { Encoded, Plain };

    // The names and links files of one category, favourites included.
    void writeCategory(Category category, const StationRows &stations, Links links = Links::Encoded) const;
    // A whole catalogue, each category, favourites included, with the rows given for it.
    void writeCatalogue(const std::function<StationRows(Category)> &stationsOf, Links links) const;
    // A whole catalogue whose only stations are these radio stations; the other categories and
    // the favourites are empty.
    void writeRadioCatalogue(const StationRows &stations) const;

    // The category's names file without its extension ("tv", "radio", ...), for names that
    // tell the categories apart.
    static QByteArray stemOf(Category category);

private:
    QTemporaryDir m_dir;
};
