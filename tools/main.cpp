#include "ToolCommands.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Taken before QCoreApplication sees them: the bytes of every argument, unchanged.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    QCoreApplication application(argc, argv);
    return RunCatalogueTool(arguments);
}
