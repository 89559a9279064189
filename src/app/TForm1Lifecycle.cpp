#include "TForm1.h"

#include "CatalogueFiles.h"
#include "TfrmPlaylist.h"

#include <QCloseEvent>

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Without a window manager a shown window is never activated; the first showing is the
    // first activation then. The flag keeps it from running twice where both happen.
    if (!firstActivationDone)
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
}

void TForm1::FormActivate()
{
    LoadCatalogue();
    LoadSettings();
    firstActivationDone = true;
}

void TForm1::LoadCatalogue()
{
    if (firstActivationDone)
        return;
    const bool complete = LoadCatalogueFiles(m_setup.dataDirectory, frmPlaylist->allStations());
    setStatusText(complete ? QStringLiteral("  Status: Database loaded.")
                           : QStringLiteral("  Status: Files are missing! Please reinstall!"));
}

void TForm1::butPlaylistClick()
{
    frmPlaylist->setVisible(!frmPlaylist->isVisible());
}

void TForm1::setWindowsEnabled(bool enabled)
{
    setEnabled(enabled);
    frmPlaylist->setEnabled(enabled);
}

void TForm1::closeProgram()
{
    close();
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    frmPlaylist->hide();
    emit closed();
}

void TForm1::FormClose()
{
    SaveSettings();
}
