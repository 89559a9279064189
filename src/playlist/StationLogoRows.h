#pragma once

#include "CatalogueFiles.h"

class LogoLoader;
class StationLibrary;
class StationListView;

// A list of stations shows, beside each station with a logo known (its own as a favourite, or
// one learned for its link), the logo, no taller than a line of the list so that the list keeps
// its rows; stations without a logo show none. A logo learned later shows once it is there.
void ShowStationLogos(StationListView &view, StationLibrary &library, Category list, LogoLoader &loader);
