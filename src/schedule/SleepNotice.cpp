/*
 * Turns logind's PrepareForSleep signal from the system bus into aboutToSleep when its flag is
 * true and resumed when false.
 */
#include "SleepNotice.h"

#include "Logind.h"

LogindSleepNotice::LogindSleepNotice(QDBusConnection systemBus, QObject *parent)
    : SleepNotice(parent)
{
    systemBus.connect(Logind::Service, Logind::Path, Logind::Manager, QStringLiteral("PrepareForSleep"), this,
                      SLOT(prepareForSleep(bool)));
}

void LogindSleepNotice::prepareForSleep(bool starting)
{
    if (starting)
        emit aboutToSleep();
    else
        emit resumed();
}
