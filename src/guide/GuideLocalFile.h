#pragma once

#include <QFile>
#include <QString>

// Opens a guide file of this computer for reading, but only a regular file: a FIFO, a device,
// a socket or a directory is refused before it is opened. Reading a FIFO without a writer
// waits for ever and a device may never end, and the worker reading it would hold a quit.
// Empty when the file is open; otherwise why it is not, in a few words.
QString OpenLocalGuide(QFile &file, const QString &path);
