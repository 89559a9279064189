/*
 * Puts the translated status label, two leading spaces included, before the sentence.
 */
#include "StatusLine.h"

#include <QCoreApplication>

QString StatusLine(const QString &sentence)
{
    return QCoreApplication::translate("StatusLine", "  Status: ") + sentence;
}
