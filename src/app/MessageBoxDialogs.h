#pragma once

#include "Dialogs.h"

#include <QList>
#include <QPointer>

class QMessageBox;
class QWidget;

// The program's message boxes, as QMessageBox windows titled "QUILLO Vela".
class MessageBoxDialogs : public Dialogs
{
public:
    void setOwner(QWidget *owner) { m_owner = owner; }

    bool askYesNo(const QString &caption, const QString &text) override;
    void inform(const QString &text) override;
    void error(const QString &text) override;

    // The session ends (a logout's SIGTERM): nobody is there to answer, so the boxes open are
    // closed as refused, and from now on what a box would say goes to the log.
    void endSession();

private:
    // The answer given; No or Ok, unshown, once the session ends.
    int answer(QMessageBox &box);

    QWidget *m_owner = nullptr;
    QList<QPointer<QMessageBox>> m_open;
    bool m_sessionEnded = false;
};
