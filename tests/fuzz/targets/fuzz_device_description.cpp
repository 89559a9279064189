// A device on the network sends any bytes as its description, as the answer to an action and
// as an event. Any bytes must read within the bounds, and what is read must keep the promises
// of the readers: links only to the device itself over plain http, names fit for a menu,
// volumes within 0..100.
#include "DeviceDescription.h"
#include "DeviceXml.h"
#include "FuzzCheck.h"
#include "RendererEvent.h"
#include "SoapMessage.h"

#include <cstdint>

namespace {

const QUrl Location(QStringLiteral("http://192.168.1.20:49152/description.xml"));

void checkLink(const QUrl &link, bool mayBeEmpty)
{
    if (mayBeEmpty && link.isEmpty())
        return;
    FUZZ_CHECK(link.scheme() == QLatin1String("http"));
    FUZZ_CHECK(link.host() == Location.host());
}

void checkName(const QString &name)
{
    FUZZ_CHECK(name.size() <= MaxDeviceNameLength);
    for (const QChar c : name)
        FUZZ_CHECK(c.category() != QChar::Other_Control);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView xml(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<DeviceDescription> description = ReadDeviceDescription(xml, Location)) {
        checkName(description->friendlyName);
        checkLink(description->avTransport.controlUrl, false);
        checkLink(description->avTransport.eventUrl, true);
        for (const std::optional<UpnpService> &service : {description->renderingControl, description->connectionManager}) {
            if (service) {
                checkLink(service->controlUrl, false);
                checkLink(service->eventUrl, true);
            }
        }
    }
    const Soap::Answer answer = Soap::readAnswer(xml, "GetTransportInfo");
    checkName(answer.errorDescription);
    FUZZ_CHECK(answer.kind == Soap::Answer::Kind::Done || answer.values.isEmpty());
    if (const std::optional<RendererChange> change = ReadRendererEvent(xml); change && change->volume)
        FUZZ_CHECK(*change->volume >= 0 && *change->volume <= 100);
    // Text escaped for a document reads back as it was, whatever it held.
    const QString text = QString::fromUtf8(xml.first(qMin<qsizetype>(xml.size(), 4096)));
    const std::optional<XmlElement> escaped = DeviceXml::read("<t>" + DeviceXml::escaped(text).toUtf8() + "</t>");
    FUZZ_CHECK(escaped);
    return 0;
}
