/*
 * Follows whether a StatusNotifierWatcher on the given bus says a host is registered. The
 * constructor asks once and waits up to AnswerMs for the answer. After that, a change of the
 * watcher name's owner, or either host signal from the watcher, makes askAgain put the same
 * question without waiting. Every question gets a number, and only the answer to the newest
 * reaches setHosted, which emits hostedChanged only when the value really changes. On a bus that
 * is not connected nothing is watched, and isHosted stays false.
 */
#include "StatusNotifierPresence.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

const QString StatusNotifierPresence::WatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

namespace {

const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A panel that hangs must not hold the player's window for long.
constexpr int AnswerMs = 2000;

// A new Properties.Get call for each question. The watcher's name is used as its interface name
// too.
QDBusMessage hostQuestion()
{
    QDBusMessage question = QDBusMessage::createMethodCall(StatusNotifierPresence::WatcherName, WatcherPath,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
    question << StatusNotifierPresence::WatcherName << QStringLiteral("IsStatusNotifierHostRegistered");
    return question;
}

// An error, a timeout or an answer of the wrong shape all count as no. Properties.Get wraps the
// value in a variant, so it is unwrapped before it is read as a bool.
bool isYes(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1
           && reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

} // namespace

StatusNotifierPresence::StatusNotifierPresence(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_watcher = new QDBusServiceWatcher(WatcherName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &StatusNotifierPresence::askAgain);
    // A panel whose tray comes up after its watcher says so.
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(WatcherName, WatcherPath, WatcherName, QLatin1String(signal), this, SLOT(askAgain()));
    // The call waits so that isHosted is already right when the constructor returns. A watcher
    // that does not answer within AnswerMs leaves it false.
    m_hosted = isYes(m_bus.call(hostQuestion(), QDBus::Block, AnswerMs));
}

void StatusNotifierPresence::askAgain()
{
    // For example, an owner change and then a host signal ask questions 1 and 2 in quick
    // succession. When answer 1 arrives, m_question is already 2, so answer 1 is dropped.
    const quint64 question = ++m_question;
    auto *answer = new QDBusPendingCallWatcher(m_bus.asyncCall(hostQuestion(), AnswerMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer, question] {
        // The watcher is deleted later because this runs inside the watcher's own signal.
        answer->deleteLater();
        if (question == m_question)
            setHosted(isYes(answer->reply()));
    });
}

void StatusNotifierPresence::setHosted(bool hosted)
{
    // Repeated answers with the same value emit nothing.
    if (hosted == m_hosted)
        return;
    m_hosted = hosted;
    emit hostedChanged(hosted);
}
