#include "DeviceNetwork.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace DeviceNetwork {

namespace {

constexpr char StateVariable[] = "QUILLO_DEVICE_NETWORK";
constexpr char Inside[] = "inside";

int testSide = -1;
int deviceSide = -1;
QString failure;

bool run(const QByteArray &command)
{
    const int status = std::system(command.constData());
    if (status == 0)
        return true;
    failure = QStringLiteral("the test network could not be set up: \"%1\" failed").arg(QString::fromUtf8(command));
    return false;
}

// In the namespace of the calling thread, the cards made from now on can use their IPv6
// addresses at once, not after the check for twins that takes seconds: a device that binds them
// as it starts (libupnp does) would fail meanwhile. Nothing to do where there is no IPv6.
void useIpv6AddressesAtOnce()
{
    QFile setting(QStringLiteral("/proc/sys/net/ipv6/conf/default/accept_dad"));
    if (setting.open(QIODevice::WriteOnly))
        setting.write("0\n");
}

// The namespace of the calling thread is switched to the devices' side and back around the
// commands for it, so that the commands it starts run there.
bool setUpNamespaces()
{
    testSide = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (testSide < 0 || ::unshare(CLONE_NEWNET) != 0) {
        failure = QStringLiteral("the test network could not be set up: no second network namespace");
        return false;
    }
    deviceSide = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    useIpv6AddressesAtOnce();
    const bool devicesReady = deviceSide >= 0 && run("ip link set lo up");
    if (::setns(testSide, CLONE_NEWNET) != 0 || !devicesReady)
        return false;
    const QByteArray deviceNamespace = "/proc/" + QByteArray::number(::getpid()) + "/fd/" + QByteArray::number(deviceSide);
    useIpv6AddressesAtOnce();
    if (!run("ip link set lo up") || !run("ip link add v0 type veth peer name v1 netns " + deviceNamespace)
        || !run(QByteArray("ip addr add ") + PlayerAddress + "/24 dev v0") || !run("ip link set v0 up")
        || !run("ip route add 224.0.0.0/4 dev v0"))
        return false;
    DeviceSide side;
    return run(QByteArray("ip addr add ") + DeviceAddress + "/24 dev v1") && run("ip link set v1 up")
        && run("ip route add 224.0.0.0/4 dev v1");
}

bool unshareWorks()
{
    return std::system("unshare -rn true >/dev/null 2>&1") == 0 && std::system("command -v ip >/dev/null 2>&1") == 0;
}

} // namespace

void enter(int argc, char **argv)
{
    if (qgetenv(StateVariable) == Inside) {
        (void)setUpNamespaces();
        return;
    }
    if (!unshareWorks()) {
        failure = QStringLiteral("no network namespace of the test's own can be made here (unshare -rn, ip)");
        return;
    }
    qputenv(StateVariable, Inside);
    std::vector<char *> arguments{const_cast<char *>("unshare"), const_cast<char *>("-rn"), const_cast<char *>("--")};
    arguments.insert(arguments.end(), argv, argv + argc);
    arguments.push_back(nullptr);
    ::execvp("unshare", arguments.data());
    failure = QStringLiteral("the test could not be started again under unshare");
    qunsetenv(StateVariable);
}

QString unavailable()
{
    return failure;
}

DeviceSide::DeviceSide()
{
    if (deviceSide < 0 || ::setns(deviceSide, CLONE_NEWNET) != 0)
        qFatal("DeviceSide: the devices' side of the test network is not there");
}

DeviceSide::~DeviceSide()
{
    ::setns(testSide, CLONE_NEWNET);
}

} // namespace DeviceNetwork
