/*
 * Sends reminders and notices to the desktop's notification server over the session bus. send asks
 * for the server's capabilities once and caches them, then sendNotify calls Notify; both calls are
 * asynchronous and finish in lambdas. The ids the server returns for reminders map to their
 * stations in m_shown. actionInvoked reads that map to emit watchAsked, and notificationClosed
 * prunes it.
 */
#include "ReminderNotifier.h"

#include "DisplayText.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopEntry = QStringLiteral("quillo-vela");

// Shown reminders a server never said it closed are forgotten past this many.
constexpr qsizetype MaxShown = 100;

} // namespace

const QString ReminderNotifier::WatchAction = QStringLiteral("watch");

ReminderNotifier::ReminderNotifier(QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(sessionBus))
{
    // The server's signals reach the private slots by name; actionInvoked acts only on ids held in
    // m_shown.
    m_bus.connect(Service, ObjectPath, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(Service, ObjectPath, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

void ReminderNotifier::notify(const ProgrammeEntry &reminder)
{
    const QString starts = QLocale().toString(QDateTime::fromSecsSinceEpoch(reminder.programme.start).time(),
                                              QLocale::ShortFormat);
    send({reminder.programme.title, tr("%1 at %2").arg(DisplayText(reminder.station.name), starts), reminder.station});
}

void ReminderNotifier::tell(const QString &summary, const QString &body)
{
    send({summary, body, std::nullopt});
}

void ReminderNotifier::send(const Notice &notice)
{
    if (!m_bus.isConnected())
        return;
    if (m_capabilities) {
        sendNotify(notice, *m_capabilities);
        return;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("GetCapabilities"));
    // Until the capabilities are known, each notice asks for them, and only a valid answer is
    // cached. The notice travels by value in the lambda.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notice] {
        watcher->deleteLater();
        // A server that cannot tell still gets the notice, in plain text.
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isValid())
            m_capabilities = reply.value();
        sendNotify(notice, reply.isValid() ? reply.value() : QStringList());
    });
}

void ReminderNotifier::sendNotify(const Notice &notice, const QStringList &capabilities)
{
    // A server that reads markup gets the body escaped, so a "<" in a station's name shows as
    // itself.
    const QString body = capabilities.contains(QStringLiteral("body-markup")) ? notice.body.toHtmlEscaped() : notice.body;
    const QStringList actions = notice.watch ? QStringList{WatchAction, tr("Watch")} : QStringList();
    QDBusMessage call = QDBusMessage::createMethodCall(Service, ObjectPath, Interface, QStringLiteral("Notify"));
    // Notify's arguments are: the application name; 0, to open a new notification rather than
    // replace one; the icon; summary; body; actions as key and label pairs; hints; and -1 for the
    // server's own timeout.
    call << QStringLiteral("Quillo Vela") << 0u << DesktopEntry << notice.summary << body << actions
         << QVariantMap{{QStringLiteral("desktop-entry"), DesktopEntry}} << -1;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, watch = notice.watch] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isValid()) {
            if (watch) {
                // At the cap the whole map is dropped at once, not only the oldest id.
                if (m_shown.size() >= MaxShown)
                    m_shown.clear();
                m_shown.insert(reply.value(), *watch);
            }
        } else {
            // A failed Notify drops the cached capabilities, so the next notice asks the server
            // again.
            m_capabilities.reset();
        }
        emit answered();
    });
}

void ReminderNotifier::actionInvoked(uint id, const QString &action)
{
    if (action == WatchAction && m_shown.contains(id))
        emit watchAsked(m_shown.value(id));
}

void ReminderNotifier::notificationClosed(uint id, uint)
{
    m_shown.remove(id);
}
