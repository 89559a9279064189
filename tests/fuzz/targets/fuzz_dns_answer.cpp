// A device, or anyone on the network, answers the player's mDNS question with any bytes. Any
// bytes must read within the bounds: no name longer than DNS allows, no more announcements than
// records, names fit for a menu, and compression pointers that lead in circles end the reading.
#include "DeviceDescription.h"
#include "FuzzCheck.h"
#include "MdnsMessage.h"
#include "SsdpMessage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView message(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<Mdns::CastAnnouncement> announcements = Mdns::readCastAnnouncements(message);
    FUZZ_CHECK(announcements.size() <= Mdns::MaxRecords);
    for (const Mdns::CastAnnouncement &announcement : announcements) {
        FUZZ_CHECK(announcement.instance.size() <= 255);
        FUZZ_CHECK(announcement.host.size() <= 255);
        FUZZ_CHECK(announcement.name.size() <= MaxDeviceNameLength);
        FUZZ_CHECK(announcement.id.size() <= 64);
    }
    // The same bytes as an SSDP datagram, which comes from the same network.
    if (const std::optional<Ssdp::Message> ssdp = Ssdp::read(message)) {
        FUZZ_CHECK(!ssdp->usn.isEmpty());
        FUZZ_CHECK(ssdp->maxAgeSeconds > 0 && ssdp->maxAgeSeconds <= 24 * 3600);
    }
    return 0;
}
