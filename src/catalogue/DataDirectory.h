#pragma once

#include <QString>

// The one place that decides where the player keeps its files: the executable's directory
// when it is a portable folder (it can be written and already holds a catalogue, as the
// build tree does), otherwise $XDG_DATA_HOME/quillo-vela, kept filled from the catalogue
// installed under the share directory.
QString DataDirectory();

// The same choice with its places given. When the user's directory is chosen, it is made
// ready first: see FillFromBundledCatalogue.
QString ChooseDataDirectory(const QString &executableDirectory, const QString &shareDirectory,
                            const QString &userDirectory);

// Keeps a user's data directory filled from the bundled catalogue of the share directory.
// On first use every bundled file is copied (favourites only where the user has none).
// Later, while the user has installed no catalogue update of their own, the TV, radio and
// camera files and the version file follow a different bundled catalogue, such as one that
// a package upgrade brought, and a catalogue file that went missing is copied again. The
// favourites are never replaced. The bundled version the directory holds is remembered in
// SeededVersionFile, written last so that an interrupted copy is completed at the next start.
void FillFromBundledCatalogue(const QString &shareDirectory, const QString &userDirectory);

inline constexpr char CatalogueVersionFile[] = "quillomain.ver";
// A version text names a version: anything longer is not a version file of ours.
inline constexpr qint64 MaxVersionBytes = 4096;
inline constexpr char SeededVersionFile[] = "seeded.ver";

// The settings file: the executable's base name with ".ini", in the data directory.
QString SettingsFilePath(const QString &dataDirectory);

// The path of a file in the data directory. An existing file is found whatever the letter
// case of its name ("Fav.dat" and "fav.dat" are one file); otherwise the name as given.
QString DataFilePath(const QString &dataDirectory, const QString &name);
