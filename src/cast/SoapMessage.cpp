/*
 * Builds and reads the SOAP envelopes of UPnP control actions. requestBody() writes the action
 * element in the service's namespace with one child per argument, escaping the values but not the
 * names. readAnswer() parses the reply and looks only at the first child of the Body, deciding
 * between a fault, this action's response and anything else.
 */
#include "SoapMessage.h"

#include "DeviceDescription.h"
#include "DeviceXml.h"

namespace Soap {

QByteArray requestBody(QByteArrayView serviceType, QByteArrayView action, const Arguments &arguments)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:";
    body += action;
    body += " xmlns:u=\"" + DeviceXml::escaped(QString::fromUtf8(serviceType)).toUtf8() + "\">";
    for (const auto &[name, value] : arguments)
        body += '<' + name + '>' + DeviceXml::escaped(value).toUtf8() + "</" + name + '>';
    body += "</u:";
    body += action;
    body += "></s:Body></s:Envelope>\r\n";
    return body;
}

QByteArray actionHeader(QByteArrayView serviceType, QByteArrayView action)
{
    return '"' + serviceType.toByteArray() + '#' + action.toByteArray() + '"';
}

Answer readAnswer(QByteArrayView xml, QByteArrayView action)
{
    Answer answer;
    const std::optional<XmlElement> envelope = DeviceXml::read(xml);
    if (!envelope || envelope->name != QLatin1String("Envelope"))
        return answer;
    const XmlElement *body = envelope->child(u"Body");
    if (!body || body->children.empty())
        return answer;
    const XmlElement &content = body->children.front();
    // A Fault counts as Fault even without a UPnPError inside; errorCode then stays 0 and the
    // description empty.
    if (content.name == QLatin1String("Fault")) {
        answer.kind = Answer::Kind::Fault;
        if (const XmlElement *error = content.find(u"UPnPError")) {
            bool ok = false;
            const int code = error->childText(u"errorCode").toInt(&ok);
            answer.errorCode = ok ? code : 0;
            answer.errorDescription = CleanDeviceName(error->childText(u"errorDescription"));
        }
        return answer;
    }
    // For the action "Play" the element must be named "PlayResponse"; a response to another action
    // stays Unreadable.
    if (content.name != QString::fromLatin1(action) + QLatin1String("Response"))
        return answer;
    answer.kind = Answer::Kind::Done;
    // Out-arguments are keyed by element name; if a name repeats, the last value is kept.
    for (const XmlElement &value : content.children)
        answer.values.insert(value.name, value.text);
    return answer;
}

} // namespace Soap
