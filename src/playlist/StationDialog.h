#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;

// The small dialog of "Add station..." and "Edit...": a name and a link. It closes with OK
// only on a link the player plays (checked as any link from outside is); a refused one is
// named in the dialog. A link typed without a scheme is an http link. An empty name becomes
// the link's host.
class StationDialog : public QDialog
{
    Q_OBJECT

public:
    StationDialog(const QString &title, QWidget *parent);

    void setStation(const QString &name, const QString &link);
    // Valid once the dialog was accepted: the name's bytes (UTF-8) and the link as the
    // player plays it (icy:// made http://, a path a file:// link).
    QByteArray name() const { return m_name; }
    QByteArray link() const { return m_link; }

    QLineEdit &nameEdit() { return *m_nameEdit; }
    QLineEdit &linkEdit() { return *m_linkEdit; }
    QString problem() const;

    void accept() override;

private:
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_linkEdit = nullptr;
    QLabel *m_problem = nullptr;
    QByteArray m_name;
    QByteArray m_link;
};
