#pragma once

#include <QString>

// What the catalogue update needs of the player's windows besides the lists and the dialogs.
// The application implements it.
class CatalogueUpdateWindows
{
public:
    virtual ~CatalogueUpdateWindows() = default;

    // Replaces the whole text of the player window's status line.
    virtual void setStatusText(const QString &text) = 0;
    // Enables or disables the player window and the playlist window together.
    virtual void setWindowsEnabled(bool enabled) = 0;
    // Closes the player window, which ends the program.
    virtual void closeProgram() = 0;
};
