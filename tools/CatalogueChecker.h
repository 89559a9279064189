#pragma once

#include "CatalogueFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What is wrong with one file or one line of a catalogue.
struct CatalogueProblem {
    enum Kind {
        MissingFile,       // the player stops loading at it ("Files are missing!")
        SmallFile,         // 1000 bytes or less: the catalogue update refuses such a download
        LengthMismatch,    // names and links files of a category differ in length
        ControlCharacter,  // a link decodes to text holding control characters
        NoScheme,          // a link decodes to text that does not begin with "scheme:"
    };

    Category category;
    Kind kind;
    QString file;   // the file's name as the catalogue spells it
    qsizetype line; // counted from 1; 0 for the whole file or category
    QString text;   // the report line
};

struct CategoryStations {
    Category category;
    qsizetype names = 0;
    qsizetype links = 0;
};

struct CatalogueCheck {
    QList<CategoryStations> counts;  // of every category whose two files could be read
    QList<CatalogueProblem> problems;
};

// Checks the eight catalogue files of a directory. The size rule applies to the six files
// the catalogue update downloads; the favourites files never come from the server.
CatalogueCheck CheckCatalogue(const QString &directory);

// The report: one line per category with its station count, then one per problem, then a
// verdict line.
QByteArray CheckReport(const CatalogueCheck &check);
