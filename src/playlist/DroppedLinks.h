#pragma once

#include <QByteArrayList>

class QMimeData;

// The links and paths a drop carries, in order: its URLs (files from a file manager, a link
// from a browser), else the non-blank lines of its text.
QByteArrayList DroppedLinks(const QMimeData &data);
