#pragma once

#include "FactLines.h"
#include "RecentFacts.h"

// Learned loudness gains keyed by link, the station heard last at the end (RecentFacts).
using StationGains = RecentFacts<GainLine>;
