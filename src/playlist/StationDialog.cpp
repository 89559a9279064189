/*
 * Builds a name-and-link form whose OK runs the typed link through withScheme and CheckOutsideLink
 * before closing. A refused link shows its refusal in a label under the fields and keeps the
 * dialog open with focus on the link; an accepted one stores the checked link and a name, cleaned
 * from what was typed or defaulted from the link, for name() and link().
 */
#include "StationDialog.h"

#include "FavouriteStations.h"
#include "OutsideLink.h"
#include "StationName.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// A link typed as a browser takes it, "host:port/path" or a bare host, is an http link; only
// an absolute path names a file. A host with a port looks like a scheme to a URL parser:
// what follows its colon tells them apart.
QString withScheme(const QString &typed)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(?!\\d+(?:[/?#]|$))"));
    const QString link = typed.trimmed();
    if (link.isEmpty() || link.startsWith(u'/') || scheme.match(link).hasMatch())
        return link;
    return QStringLiteral("http://") + link;
}

} // namespace

StationDialog::StationDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StationDialog"));
    setWindowTitle(title);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("edtName"));
    m_nameEdit->setPlaceholderText(tr("the link's host"));
    m_linkEdit = new QLineEdit(this);
    m_linkEdit->setObjectName(QStringLiteral("edtLink"));
    m_linkEdit->setPlaceholderText(QStringLiteral("http://, https://, mms://, rtsp://, icy://..."));
    m_linkEdit->setMinimumWidth(280);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &StationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StationDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Name:"), m_nameEdit);
    layout->addRow(tr("Link:"), m_linkEdit);
    layout->addRow(m_problem);
    layout->addRow(buttons);
}

void StationDialog::setStation(const QString &name, const QString &link)
{
    m_nameEdit->setText(name);
    m_linkEdit->setText(link);
}

QString StationDialog::problem() const
{
    // The label stays hidden until an accept is refused, so this is empty while no refusal is
    // shown.
    return m_problem->isVisible() ? m_problem->text() : QString();
}

void StationDialog::accept()
{
    const OutsideLink checked = CheckOutsideLink(withScheme(m_linkEdit->text()).toUtf8());
    if (checked.kind == OutsideLink::Kind::Refused) {
        m_problem->setText(checked.refusal);
        m_problem->show();
        m_linkEdit->setFocus();
        return;
    }
    // Stored only once the check passed, so a refused attempt leaves name() and link() unchanged.
    m_link = checked.link;
    const QString name = m_nameEdit->text().simplified();
    // simplified() collapses runs of whitespace, so a name of only spaces counts as empty and gets
    // the default from the link.
    m_name = name.isEmpty() ? DefaultStationName(m_link) : CleanStationName(name.toUtf8(), m_link);
    QDialog::accept();
}
