#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole of a guide file among the fixtures beside the guide tests; a missing one ends the
// run, as no test could mean anything without it.
inline QByteArray GuideFixture(const QString &name)
{
    QFile file(QStringLiteral(GUIDE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s is missing", qPrintable(name));
    return file.readAll();
}
