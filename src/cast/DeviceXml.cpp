/*
 * Reads a device's XML into an XmlElement tree, and escapes text for the XML the player writes.
 * read keeps a stack of the open elements. A start tag pushes one, text goes to the innermost, and
 * an end tag pops it into its parent's children or, once nothing is left open, makes it the root.
 * The lookups walk that tree and give the first match in document order.
 */
#include "DeviceXml.h"

#include <QXmlStreamReader>

const XmlElement *XmlElement::child(QStringView childName) const
{
    for (const XmlElement &element : children) {
        if (element.name == childName)
            return &element;
    }
    return nullptr;
}

// Pre-order: a child is tested before its own descendants, and those before the next sibling. For
// a root with children a (holding b) and b, find("b") returns the b inside a.
const XmlElement *XmlElement::find(QStringView descendantName) const
{
    for (const XmlElement &element : children) {
        if (element.name == descendantName)
            return &element;
        if (const XmlElement *found = element.find(descendantName))
            return found;
    }
    return nullptr;
}

QString XmlElement::childText(QStringView childName) const
{
    const XmlElement *element = child(childName);
    return element ? element->text : QString();
}

QString XmlElement::attribute(QStringView attributeName) const
{
    for (const auto &[key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return {};
}

namespace DeviceXml {

std::optional<XmlElement> read(QByteArrayView xml)
{
    // Checked before any parsing begins.
    if (xml.size() > MaxBytes)
        return std::nullopt;
    QXmlStreamReader reader(xml.toByteArray());
    std::vector<XmlElement> open;  // the root first, the element being read last
    std::optional<XmlElement> root;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A DTD is refused as soon as it is met, before any entity it declares can be used. An
        // entity reference token is refused as well.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            // The read ends with nothing on a second top-level element, a 33rd level of nesting,
            // or the 8193rd element.
            if (root || int(open.size()) >= MaxDepth || ++elements > MaxElements)
                return std::nullopt;
            XmlElement element;
            element.name = reader.name().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.attributes.append({attribute.name().toString(), attribute.value().toString()});
            open.push_back(std::move(element));
            break;
        }
        // Text pieces between an element's children are joined into its own text, in order. Text
        // outside the root is dropped.
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement element = std::move(open.back());
            open.pop_back();
            element.text = element.text.trimmed();
            if (open.empty())
                root = std::move(element);
            else
                open.back().children.push_back(std::move(element));
            break;
        }
        default:
            break;
        }
    }
    // A document cut short or not well formed ends here with nothing, even if a root was already
    // closed.
    if (reader.hasError())
        return std::nullopt;
    return root;
}

QString escaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        default:
            // Characters below 0x20 other than tab, newline and carriage return are dropped, and
            // so are the units 0xfffe and 0xffff.
            if ((c.unicode() >= 0x20 && c.unicode() < 0xfffe) || c == u'\t' || c == u'\n' || c == u'\r')
                out += c;
        }
    }
    return out;
}

} // namespace DeviceXml
