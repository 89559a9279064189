#pragma once

#include "Station.h"

#include <QString>

#include <optional>

// The station that played last, kept by what it is (name, link, requests) and not by a place
// in a list, so that a catalogue update cannot turn it into another station.
inline constexpr char LastStationFile[] = "laststation.dat";
// Far above one station's name, link and requests; a larger file is no station.
inline constexpr qint64 MaxLastStationBytes = 64 * 1024;

std::optional<Station> ReadLastStation(const QString &dataDirectory);
// Replaces the file atomically; false when it could not be written, or when the station is
// too large for what ReadLastStation reads (the file then keeps no station).
bool WriteLastStation(const QString &dataDirectory, const Station &station);
