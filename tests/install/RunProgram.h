#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
    bool finished = false;  // false when it could not start or did not end in time
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs a program to its end, killed after timeoutMs.
ProgramRun RunProgram(const QString &program, const QStringList &arguments, int timeoutMs = 60000,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The lines of text that begin with prefix.
QList<QByteArray> LinesStartingWith(const QByteArray &text, const QByteArray &prefix);
