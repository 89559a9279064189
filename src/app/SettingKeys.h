#pragma once

#include <array>

// The keys of the settings file with their defaults, in the order in which they are read
// and written. All of them live in the one section "OPCJE".
inline constexpr char SettingsSection[] = "OPCJE";

enum SettingKey {
    Stretch, MainTop, MainLeft, MainWidth, MainHeight, ListTop, ListLeft, ListWidth, ListHeight,
    Page, TvIndex, RadioIndex, CamsIndex, FavIndex, Random, ListShown, Notify, ResumeLast, Levelling, Prefetch,
    SettingKeyCount
};

struct SettingDefinition {
    const char *key;
    int defaultValue;
};

inline constexpr std::array<SettingDefinition, SettingKeyCount> Settings = {{
    {"stretch", 0},   {"MainTop", 140}, {"MainLeft", 172}, {"MainWidth", 480}, {"MainHeight", 480},
    {"ListTop", 140}, {"ListLeft", 383}, {"ListWidth", 269}, {"ListHeight", 480}, {"Page", 0},
    {"tv", -1},       {"radio", -1},    {"cams", -1},      {"fav", -1},         {"random", 0},
    {"list", 0},      {"Notify", 0},    {"ResumeLast", 0},
    {"Levelling", 1}, {"Prefetch", 0},
}};

// The catalogue server's host, kept in the same section; empty means no update check.
inline constexpr char UpdateServerKey[] = "UpdateServer";

// The station directories of the "Find stations" window, kept in the same section: a
// comma-separated list of base links, empty for the directory's own servers, or "off".
inline constexpr char RadioDirectoryKey[] = "RadioDirectory";
inline constexpr char TvDirectoryKey[] = "TvDirectory";

// The folder recordings go to, each station in a folder of its own; empty or missing means
// the music folder's "Quillo Vela".
inline constexpr char RecordFolderKey[] = "RecordFolder";

// The TV guides (XMLTV) read besides those the playlists name: a comma-separated list of
// http, https or file links, or local paths.
inline constexpr char GuideSourcesKey[] = "GuideSources";
