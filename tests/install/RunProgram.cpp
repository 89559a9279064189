/*
 * Runs a child process to its end, keeping its exit state and both output streams, and picks out
 * the lines of a text that begin with a prefix.
 */
#include "RunProgram.h"

#include <QProcess>

ProgramRun RunProgram(const QString &program, const QStringList &arguments, int timeoutMs,
                      const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    // Still running after the timeout: it is killed and reaped before the exit code and the output
    // so far are read.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

QList<QByteArray> LinesStartingWith(const QByteArray &text, const QByteArray &prefix)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}
