#include "RadioServers.h"

#include <QHostInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr char RoundRobinName[] = "all.api.radio-browser.info";

} // namespace

QStringList ShuffledServerLinks(QStringList hostNames)
{
    hostNames.removeDuplicates();
    std::shuffle(hostNames.begin(), hostNames.end(), *QRandomGenerator::global());
    QStringList links;
    for (const QString &host : hostNames)
        links.append(QStringLiteral("https://") + host);
    return links;
}

QStringList LookUpRadioServers()
{
    const QHostInfo all = QHostInfo::fromName(QLatin1String(RoundRobinName));
    QStringList hostNames;
    for (const QHostAddress &address : all.addresses()) {
        // A server's certificate names its host, not its address: an address that does not
        // look back to a name cannot be asked over https.
        const QString name = QHostInfo::fromName(address.toString()).hostName();
        if (!name.isEmpty() && name != address.toString())
            hostNames.append(name.toLower());
    }
    return ShuffledServerLinks(hostNames);
}
