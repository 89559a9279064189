#pragma once

#include "Dialogs.h"

class QWidget;

// The program's message boxes, as QMessageBox windows titled "QUILLO Vela".
class MessageBoxDialogs : public Dialogs
{
public:
    void setOwner(QWidget *owner) { m_owner = owner; }

    bool askYesNo(const QString &caption, const QString &text) override;
    void inform(const QString &text) override;
    void error(const QString &text) override;

private:
    QWidget *m_owner = nullptr;
};
