#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

// One element of an XML document a device sent: its local name (the prefix left out, as the
// devices differ in the prefixes they use), its attributes, its own text and its children.
struct XmlElement {
    QString name;
    QList<QPair<QString, QString>> attributes;  // local names
    QString text;                               // the text directly inside it, trimmed
    std::vector<XmlElement> children;

    // The first child of that local name, or nothing.
    const XmlElement *child(QStringView childName) const;
    // The first descendant of that local name, depth first, or nothing.
    const XmlElement *find(QStringView descendantName) const;
    QString childText(QStringView childName) const;
    QString attribute(QStringView attributeName) const;
};

// Reads the small XML documents of UPnP devices (descriptions, SOAP answers, event messages)
// into a tree. A device is not trusted: a document larger than MaxBytes, deeper than MaxDepth,
// with more than MaxElements elements, or with a document type declaration (and so any entity
// of its own, the way to make a few bytes grow into gigabytes) is refused whole, as is one that
// is not well formed.
namespace DeviceXml {

constexpr qsizetype MaxBytes = 256 * 1024;
constexpr int MaxDepth = 32;
constexpr int MaxElements = 8192;

std::optional<XmlElement> read(QByteArrayView xml);

// Text made safe to stand between tags or in a quoted attribute: the five special characters
// as references, and the characters XML 1.0 cannot hold at all (most control characters)
// left out.
QString escaped(QStringView text);

} // namespace DeviceXml
