#pragma once

#include "Station.h"

#include <QString>

#include <optional>

// The station that played last, kept by what it is (name, link, requests) and not by a place
// in a list, so that a catalogue update cannot turn it into another station.
inline constexpr char LastStationFile[] = "laststation.dat";

std::optional<Station> ReadLastStation(const QString &dataDirectory);
// Replaces the file atomically; false when it could not be written.
bool WriteLastStation(const QString &dataDirectory, const Station &station);
