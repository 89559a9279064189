#pragma once

#include <QString>

// Every message box of the program goes through this, so that tests can answer questions
// and read what would have been shown. The real one uses QMessageBox titled "QUILLO Vela".
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A modal question with Yes and No, no icon; true only for Yes.
    virtual bool askYesNo(const QString &caption, const QString &text) = 0;
    // A plain modal box with one OK button, no icon, captioned with the program's title.
    virtual void inform(const QString &text) = 0;
    // An error box captioned with the program's title.
    virtual void error(const QString &text) = 0;
};
