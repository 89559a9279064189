#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

// The text --help prints.
QString HelpText();
// The text --version prints.
QString VersionText();

// --help and --version, answered before anything else: without a window, and without a
// display to open one on. Gives the text to print when the arguments ask for one of them;
// other arguments are left to the toolkit, as before.
std::optional<QString> InformationAskedFor(const QByteArrayList &arguments);
