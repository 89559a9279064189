#include "TrayIcon.h"

#include "ButtonFaces.h"
#include "StatusNotifierPresence.h"
#include "X11SystemTray.h"

#include <QDBusConnection>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// Long enough for a panel to restart.
constexpr int TrayGoneGraceMs = 3000;

} // namespace

TrayIcon::TrayIcon(QMenu &menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
    , m_presence(new StatusNotifierPresence(QDBusConnection::sessionBus(), this))
{
    connect(m_presence, &StatusNotifierPresence::hostedChanged, this, &TrayIcon::followPresence);
    m_gone.setSingleShot(true);
    m_gone.setInterval(TrayGoneGraceMs);
    connect(&m_gone, &QTimer::timeout, this, [this] {
        if (isShown() && !m_presence->isHosted())
            emit lost();
    });
}

QSystemTrayIcon &TrayIcon::icon()
{
    if (!m_icon) {
        m_onBus = m_presence->isHosted();
        m_icon = new QSystemTrayIcon(ApplicationIcon(), this);
        m_icon->setToolTip(QStringLiteral("Quillo Vela"));
        m_icon->setContextMenu(&m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                emit clicked();
        });
    }
    return *m_icon;
}

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

bool TrayIcon::isAvailable()
{
    if (!m_icon && !m_presence->isHosted() && !HasX11SystemTray())
        return false;
    icon();
    return m_onBus ? m_presence->isHosted() : QSystemTrayIcon::isSystemTrayAvailable();
}

// A panel that goes away takes the icon along; one that returns in time, as a panel does when
// it restarts, gets it back from Qt by itself.
void TrayIcon::followPresence(bool hosted)
{
    if (hosted || !m_onBus || !isShown())
        m_gone.stop();
    else
        m_gone.start();
}
