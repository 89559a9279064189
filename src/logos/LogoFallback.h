#pragma once

#include <QImage>
#include <QString>

// What shows where a station has no logo, or its logo cannot be had: the initials of its
// name on a colour drawn from the name, so that a station keeps its colour from run to run.
QImage FallbackLogo(const QString &name, int side);

// The initials shown: the first letter or digit of the first two words, upper case.
QString StationInitials(const QString &name);
