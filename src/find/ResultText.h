#pragma once

#include <QString>

struct RadioStation;
struct TvChannel;

// The line a result shows: the name, then what tells stations apart.
QString RadioResultText(const RadioStation &station);
QString TvResultText(const TvChannel &channel);
