#pragma once

#include <QString>

// The one place that decides where the player keeps its files: the executable's directory
// when it can be written (a portable folder, as the build tree is), otherwise
// $XDG_DATA_HOME/quillo-vela, filled on first use with the catalogue installed under the
// share directory.
QString DataDirectory();

// The same choice with its places given: the executable's directory if files can be
// created in it, otherwise the user's directory, into which the files of the share
// directory are copied where they are missing.
QString ChooseDataDirectory(const QString &executableDirectory, const QString &shareDirectory,
                            const QString &userDirectory);

// The settings file: the executable's base name with ".ini", in the data directory.
QString SettingsFilePath(const QString &dataDirectory);

// The path of a file in the data directory. An existing file is found whatever the letter
// case of its name ("Fav.dat" and "fav.dat" are one file); otherwise the name as given.
QString DataFilePath(const QString &dataDirectory, const QString &name);
