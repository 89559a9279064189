#pragma once

#include <QString>

// A network of a test's own for the devices of the cast tests, so that no test reaches the
// network of the machine it runs on, and multicast goes where a test sends it. The test program
// runs again under `unshare -rn` (a user and a network namespace of its own); there a second
// network namespace holds the devices' side, joined to the test's side by a veth pair:
//
//   test side: v0, 10.9.0.1/24   <->   devices' side: v1, 10.9.0.2/24
//
// with multicast (224.0.0.0/4) routed over the pair on both sides and the loopback up on both.
// The fake devices make their sockets on the devices' side (DeviceSide), and so are reached
// over v0 as real devices on a home network are.
namespace DeviceNetwork {

constexpr char PlayerAddress[] = "10.9.0.1";
constexpr char DeviceAddress[] = "10.9.0.2";
constexpr char DeviceCard[] = "v1";

// First thing in main(): outside the namespaces, runs the program again inside them, and so
// does not return where that can be done; inside, sets up the devices' side. The test goes on
// when it returns, inside or (see unavailable()) not.
void enter(int argc, char **argv);

// Why the test network could not be made (no unshare, no user namespaces, no ip); empty when
// it is there. Tests that need it skip with this.
QString unavailable();

// While one lives, sockets made on this thread are made on the devices' side; they stay there.
class DeviceSide
{
public:
    DeviceSide();
    ~DeviceSide();
    DeviceSide(const DeviceSide &) = delete;
    DeviceSide &operator=(const DeviceSide &) = delete;
};

} // namespace DeviceNetwork

// The main() of a test of devices on the network.
#define QUILLO_DEVICE_NETWORK_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        DeviceNetwork::enter(argc, argv);                                                                            \
        QCoreApplication app(argc, argv);                                                                            \
        TestObject test;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&test, argc, argv);                                                                      \
    }
