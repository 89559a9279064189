#pragma once

#include "LineList.h"

#include <QString>

// Station catalogues of a chosen size for the benchmarks, made the same way on every run:
// names of 10 to 40 bytes, plain ASCII and UTF-8 mixed as real catalogues are, and links
// encoded for storage from http links of 60 to 120 bytes.
struct GeneratedCategory {
    LineList names;
    LineList links;
};

// The name planted near the end of every generated category, and texts that find only it or
// nothing at all. Two spellings of each, so that a benchmark can alternate them and make every
// search a new one that scans from the first entry.
constexpr int TargetDistanceFromEnd = 10;
extern const char *const TargetSearchTexts[2];
extern const char *const MissingSearchTexts[2];

// seed picks the sequence; equal seeds give equal categories.
GeneratedCategory GenerateCategory(int stations, unsigned seed);

// Writes the eight catalogue files of four categories of the given size into directory; a
// size of 0 writes eight empty files. False when a file could not be written.
bool WriteGeneratedCatalogue(const QString &directory, int stationsPerCategory);
