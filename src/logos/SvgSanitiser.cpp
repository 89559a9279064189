#include "SvgSanitiser.h"

#include "LogoFormat.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Whether the link is a data: URI whose content is a picture of pixels. The renderer decodes
// whatever follows the link's last "base64," and reads it as an image of any format, an SVG
// among them, so that is what is looked at here too.
bool isPictureDataUri(const QString &link)
{
    if (!link.startsWith(u"data:"))
        return false;
    const qsizetype base64 = link.lastIndexOf(u"base64,");
    if (base64 < 0)
        return false;
    const QByteArray content = QByteArray::fromBase64(QStringView(link).sliced(base64 + 7).toLatin1());
    return IsPictureFormat(SniffLogoFormat(content));
}

// Whether an element draws the content its href names rather than a part of the document.
bool drawsItsLink(QStringView element)
{
    return element.compare(u"image", Qt::CaseInsensitive) == 0 || element.compare(u"feImage", Qt::CaseInsensitive) == 0;
}

bool linkStaysInside(QStringView element, QStringView value)
{
    const QString link = value.trimmed().toString();  // the renderer trims it the same way
    if (link.isEmpty())
        return true;
    if (link.startsWith(u'#'))
        return !drawsItsLink(element);
    return isPictureDataUri(link);
}

// Whether CSS (or an attribute value, which may carry a url() paint or filter) names only parts
// of the document.
bool styleStaysInside(QStringView text, bool styleText)
{
    if (styleText && text.contains(u'\\'))
        return false;
    if (text.contains(u"@import", Qt::CaseInsensitive))
        return false;
    for (qsizetype at = text.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"url(", at + 4, Qt::CaseInsensitive)) {
        qsizetype target = at + 4;
        while (target < text.size() && text[target].isSpace())
            ++target;
        if (target < text.size() && (text[target] == u'"' || text[target] == u'\''))
            ++target;
        if (target >= text.size() || text[target] != u'#')
            return false;
    }
    return true;
}

bool attributesStayInside(QStringView element, const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        // Local names: the renderer reads xlink:href, newer ones href too, and a prefix is
        // only a name given to a namespace.
        if (attribute.name() == u"href" && !linkStaysInside(element, attribute.value()))
            return false;
        if (!styleStaysInside(attribute.value(), attribute.name() == u"style"))
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> SanitiseSvgLogo(QByteArrayView svg)
{
    QXmlStreamReader reader(svg.toByteArray());
    // As the renderer reads it: names as they are written, whatever namespace they are in.
    reader.setNamespaceProcessing(false);
    QByteArray sanitised;
    QXmlStreamWriter writer(&sanitised);
    int depth = 0;
    int styleDepth = 0;  // the depth of the <style> element being read; 0 outside one
    QString styleText;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (reader.text().contains(u'['))
                return std::nullopt;
            break;
        case QXmlStreamReader::StartElement:
            if ((depth == 0 && reader.name() != u"svg") || !attributesStayInside(reader.name(), reader.attributes()))
                return std::nullopt;
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            ++depth;
            if (styleDepth == 0 && reader.name() == u"style") {
                styleDepth = depth;
                styleText.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == styleDepth) {
                if (!styleStaysInside(styleText, true))
                    return std::nullopt;
                styleDepth = 0;
            }
            writer.writeEndElement();
            // The renderer reads no further than its root element either.
            if (--depth == 0)
                return sanitised;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 0)
                break;
            if (styleDepth != 0)
                styleText += reader.text();
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        default:
            // The XML declaration, comments and processing instructions: nothing a logo needs.
            break;
        }
    }
    return std::nullopt;
}
