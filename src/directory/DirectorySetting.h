#pragma once

#include <QString>
#include <QStringList>

// The value of a directory's setting ("RadioDirectory", "TvDirectory"): a comma-separated
// list of base links, or "off".
struct DirectorySetting {
    bool off = false;
    QStringList baseLinks;  // without a closing slash; empty: the directory's own default
};

DirectorySetting ParseDirectorySetting(const QString &value);
