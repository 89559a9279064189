/*
 * Each call builds a QMessageBox on the stack and runs it modally through answer(). answer() lists
 * the box in m_open while exec() runs, which lets endSession() reject it from inside that loop.
 * After endSession(), no box opens, and its title and text are logged with qWarning instead.
 */
#include "MessageBoxDialogs.h"

#include "ApplicationTitle.h"

#include <QMessageBox>

namespace {

// The texts separate their lines with carriage returns (and a version text may bring its
// own line break); a box shows each as one line break.
QString asLines(const QString &text)
{
    // The pair is replaced first, so "a\r\nb\rc" becomes "a\nb\nc" rather than getting two breaks
    // after a.
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

bool MessageBoxDialogs::askYesNo(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, asLines(text), QMessageBox::Yes | QMessageBox::No, m_owner);
    return answer(box) == QMessageBox::Yes;
}

void MessageBoxDialogs::inform(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle, asLines(text), QMessageBox::Ok, m_owner);
    answer(box);
}

void MessageBoxDialogs::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, asLines(text), QMessageBox::Ok, m_owner);
    answer(box);
}

void MessageBoxDialogs::endSession()
{
    m_sessionEnded = true;
    for (const QPointer<QMessageBox> &box : std::as_const(m_open)) {
        if (box)
            box->reject();
    }
}

int MessageBoxDialogs::answer(QMessageBox &box)
{
    // The refusing answer is No where the box offers No (askYesNo), else Ok.
    const int refused = box.button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    if (m_sessionEnded) {
        qWarning("%s: %s", qUtf8Printable(box.windowTitle()), qUtf8Printable(box.text()));
        return refused;
    }
    m_open.append(&box);
    const int chosen = box.exec();
    m_open.removeAll(&box);
    // A box rejected by endSession() returns its rejection code, so the flag maps it to the
    // refused answer.
    return m_sessionEnded ? refused : chosen;
}
