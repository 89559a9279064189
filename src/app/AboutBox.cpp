/*
 * Builds the About box on the heap, with a translatable title and text, the version from the build
 * and the Qt version read at run time.
 */
#include "AboutBox.h"

#include <QCoreApplication>
#include <QMessageBox>

QMessageBox *CreateAboutBox()
{
    auto *box = new QMessageBox(QMessageBox::Information, QCoreApplication::translate("AboutBox", "About Quillo Vela"),
                                QStringLiteral("<b>Quillo Vela %1</b>").arg(QStringLiteral(QUILLO_VERSION)),
                                QMessageBox::Close);
    box->setObjectName(QStringLiteral("AboutBox"));
    // Not modal, so the player's other windows stay usable while it is open.
    box->setWindowModality(Qt::NonModal);
    // Rich text, so the bold tag in the title line is drawn, not shown as text.
    box->setTextFormat(Qt::RichText);
    box->setInformativeText(QCoreApplication::translate("AboutBox",
        "<p>A player for internet TV, radio and camera streams.</p>"
        "<p>Licence: GPL-3.0-or-later.</p>"
        "<p>Built with Qt %1, libmpv, libcurl and OpenSSL.</p>"
        "<p>Find stations searches the radio-browser community radio directory "
        "and the TV lists of iptv-org.</p>").arg(QLatin1String(qVersion())));
    return box;
}
