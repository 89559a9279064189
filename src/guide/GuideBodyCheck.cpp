#include "GuideBodyCheck.h"

#include "GuideInput.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

// The XML that the packed head unpacks to, as far as it goes: a head cut inside the packed
// data unpacks up to the cut, then GuideInput stops with a failure that means nothing here.
QByteArray unpackedStart(QByteArrayView head)
{
    QByteArray packed = head.toByteArray();
    QBuffer source(&packed);
    source.open(QIODevice::ReadOnly);
    GuideInput input(source, GuideLookBytes);
    QByteArray xml;
    char piece[4096];
    for (qint64 n; xml.size() < GuideLookBytes && (n = input.read(piece, sizeof piece)) > 0;)
        xml.append(piece, qsizetype(n));
    return xml;
}

} // namespace

GuideLook LookOfGuide(QByteArrayView head, bool whole)
{
    QXmlStreamReader xml(unpackedStart(head));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return xml.name() == u"tv" ? GuideLook::Guide : GuideLook::NotGuide;
        if (token == QXmlStreamReader::Invalid && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return GuideLook::NotGuide;
    }
    return whole || head.size() >= GuideLookBytes ? GuideLook::NotGuide : GuideLook::NeedMore;
}
