#pragma once

#include <QByteArray>
#include <QList>

// Splits text into lines at LF; a CR right before the LF belongs to the line end, and a
// final line end adds no empty line. Any other CR and any zero byte stay in their line,
// so that whoever reads the lines can refuse them rather than lose what follows.
QList<QByteArray> SplitInputLines(const QByteArray &text);
