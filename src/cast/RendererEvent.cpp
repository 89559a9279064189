/*
 * Reads a renderer's event message in two passes. The outer property set is parsed first. Its
 * LastChange text is then parsed again as a document of its own. Only the InstanceID element whose
 * val is 0 is walked for the variables RendererChange holds. A variable that is absent, or a
 * volume that is not a number, leaves its field empty, so a caller can tell what was not said from
 * a value.
 */
#include "RendererEvent.h"

#include "DeviceXml.h"

namespace {

bool isMaster(const XmlElement &variable)
{
    // A Volume or Mute with no channel attribute is taken as the Master one; a variable for any
    // other channel is skipped.
    const QString channel = variable.attribute(u"channel");
    return channel.isEmpty() || channel == QLatin1String("Master");
}

void readInstance(const XmlElement &instance, RendererChange &change)
{
    for (const XmlElement &variable : instance.children) {
        const QString value = variable.attribute(u"val");
        if (variable.name == QLatin1String("TransportState")) {
            change.transportState = value;
        } else if (variable.name == QLatin1String("TransportStatus")) {
            change.transportStatus = value;
        } else if (variable.name == QLatin1String("Volume") && isMaster(variable)) {
            bool ok = false;
            const int volume = value.toInt(&ok);
            // A reading out of range is clamped rather than dropped: 130 becomes 100, -5 becomes
            // 0.
            if (ok)
                change.volume = qBound(0, volume, 100);
        } else if (variable.name == QLatin1String("Mute") && isMaster(variable)) {
            // Mute is true for "1" or for "true" in any case; anything else, "0" included, reads
            // as false.
            change.muted = value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
    }
}

} // namespace

std::optional<RendererChange> ReadRendererEvent(QByteArrayView propertySet)
{
    const std::optional<XmlElement> root = DeviceXml::read(propertySet);
    if (!root || root->name != QLatin1String("propertyset"))
        return std::nullopt;
    const XmlElement *lastChange = root->find(u"LastChange");
    if (!lastChange)
        return std::nullopt;
    const std::optional<XmlElement> event = DeviceXml::read(lastChange->text.toUtf8());
    if (!event || event->name != QLatin1String("Event"))
        return std::nullopt;
    RendererChange change;
    for (const XmlElement &instance : event->children) {
        if (instance.name == QLatin1String("InstanceID") && instance.attribute(u"val") == QLatin1String("0"))
            readInstance(instance, change);
    }
    return change;
}
