#pragma once

#include <QByteArrayView>

#include <array>
#include <limits>

// The keys of the settings file with their defaults. All of them live in the one section
// "OPCJE".
inline constexpr char SettingsSection[] = "OPCJE";

// The window and list keys come first, in the order in which the closing player writes them;
// the keys after ClosingSettingCount are written only when they are set.
enum Setting {
    Stretch, MainTop, MainLeft, MainWidth, MainHeight, ListTop, ListLeft, ListWidth, ListHeight,
    Page, TvIndex, RadioIndex, CamsIndex, FavIndex, Random, ListShown, Notify, ResumeLast, Levelling, Prefetch,
    ClosingSettingCount,
    // The catalogue server's host; empty means no update check.
    UpdateServer = ClosingSettingCount,
    // The station directories of the "Find stations" window: a comma-separated list of base
    // links, empty for the directory's own servers, or "off".
    RadioDirectories, TvDirectories,
    // The folder recordings go to, each station in a folder of its own; empty means the music
    // folder's "Quillo Vela".
    RecordFolder,
    // The TV guides (XMLTV) read besides those the playlists name: a comma-separated list of
    // http, https or file links, or local paths.
    GuideSources,
    // The margins of a recording scheduled from the guide, in minutes.
    RecordBeforeMinutes, RecordAfterMinutes,
    // How many minutes of a live station are kept to be paused and moved in; 0 keeps none.
    TimeshiftMinutes,
    // The sound output played on, as the media engine names it; empty for the system's default.
    AudioDevice,
    // The languages a channel's sound and subtitles are chosen in, in order ("pl,en"); without
    // subtitle languages, subtitles stay off until chosen.
    AudioLanguages, SubtitleLanguages,
    // The language spoken (a code such as pl); empty for the desktop's. Read at start only.
    Language,
    SettingCount
};

struct SettingDefinition {
    const char *key;
    enum Kind { Integer, Text } kind = Integer;
    int defaultValue = 0;
    // An integer outside these is held to the nearest of them.
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};

inline constexpr std::array<SettingDefinition, SettingCount> Settings = {{
    {"stretch"},
    {"MainTop", SettingDefinition::Integer, 140},
    {"MainLeft", SettingDefinition::Integer, 172},
    {"MainWidth", SettingDefinition::Integer, 480},
    {"MainHeight", SettingDefinition::Integer, 480},
    {"ListTop", SettingDefinition::Integer, 140},
    {"ListLeft", SettingDefinition::Integer, 383},
    {"ListWidth", SettingDefinition::Integer, 269},
    {"ListHeight", SettingDefinition::Integer, 480},
    {"Page"},
    {"tv", SettingDefinition::Integer, -1},
    {"radio", SettingDefinition::Integer, -1},
    {"cams", SettingDefinition::Integer, -1},
    {"fav", SettingDefinition::Integer, -1},
    {"random"},
    {"list"},
    {"Notify"},
    {"ResumeLast"},
    {"Levelling", SettingDefinition::Integer, 1},
    {"Prefetch"},
    {"UpdateServer", SettingDefinition::Text},
    {"RadioDirectory", SettingDefinition::Text},
    {"TvDirectory", SettingDefinition::Text},
    {"RecordFolder", SettingDefinition::Text},
    {"GuideSources", SettingDefinition::Text},
    {"RecordBeforeMinutes", SettingDefinition::Integer, 2, 0, 180},
    {"RecordAfterMinutes", SettingDefinition::Integer, 5, 0, 180},
    {"TimeshiftMinutes", SettingDefinition::Integer, 60, 0, 600},
    {"AudioDevice", SettingDefinition::Text},
    {"AudioLanguages", SettingDefinition::Text},
    {"SubtitleLanguages", SettingDefinition::Text},
    {"Language", SettingDefinition::Text},
}};
