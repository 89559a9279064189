// Writes a generated catalogue of four categories for the start-up and memory measurements,
// which must not spend their own time making it.
#include "GeneratedCatalogue.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int stations = arguments.size() == 3 ? arguments[2].toInt(&isNumber) : 0;
    if (!isNumber || stations < 0) {
        std::fprintf(stderr, "Usage: bench_make_catalogue DIRECTORY STATIONS-PER-CATEGORY\n"
                             "Writes the eight catalogue files; 0 stations writes eight empty files.\n");
        return 2;
    }
    if (!WriteGeneratedCatalogue(arguments[1], stations)) {
        std::fprintf(stderr, "bench_make_catalogue: cannot write the catalogue in %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
