#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <optional>

// The text --help prints.
QString HelpText();
// The text --version prints.
QString VersionText();

// --help and --version, answered before anything else: without a window, and without a
// display to open one on. Gives the text to print when the arguments ask for one of them;
// other arguments are left to the toolkit, as before.
std::optional<QString> InformationAskedFor(const QByteArrayList &arguments);

// The link or file to open, from the arguments the toolkit has left: the first that is not
// an option. A path is made absolute against the working directory, so that a running
// player handed it finds the same file.
std::optional<QString> LinkToOpen(const QStringList &arguments, const QString &workingDirectory);
