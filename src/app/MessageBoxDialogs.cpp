#include "MessageBoxDialogs.h"

#include "ApplicationTitle.h"

#include <QMessageBox>

namespace {

// The texts separate their lines with carriage returns (and a version text may bring its
// own line break); a box shows each as one line break.
QString asLines(const QString &text)
{
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

bool MessageBoxDialogs::askYesNo(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, asLines(text), QMessageBox::Yes | QMessageBox::No, m_owner);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::inform(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, asLines(text), QMessageBox::Ok, m_owner);
    box.exec();
}

void MessageBoxDialogs::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, asLines(text), QMessageBox::Ok, m_owner);
    box.exec();
}
