#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <string>
#include <vector>

// Reads XML from a stream of bytes a token at a time, never holding more than a piece of its
// input, the names of the open elements and the attributes of one tag, each of them bounded:
// whatever a file sends, its memory stays under a megabyte. A text of any length comes in
// pieces, so what is kept of it is the caller's choice. Comments, processing instructions,
// CDATA sections and line ends are read as XML reads them, attribute values normalised, the
// predefined entities and character references resolved. A document type is passed over
// without reading its declarations; one that declares entities ends the reading. UTF-8 is
// read as it comes; another encoding named by a byte-order mark or the XML declaration is
// converted to UTF-8 first. Bytes that are not UTF-8 are passed on: the caller's decoding
// makes each a U+FFFD, as a faulty byte in a guide should not cost the rest of it.
class BoundedXmlReader
{
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument, Invalid };

    // A name (of an element, attribute or entity) longer than this is refused; an attribute
    // value is kept up to this many bytes and read to its end.
    static constexpr qsizetype MaxNameBytes = 1024;
    static constexpr qsizetype MaxValueBytes = 1024;
    static constexpr qsizetype MaxDepth = 256;
    static constexpr qsizetype MaxAttributes = 64;

    explicit BoundedXmlReader(QIODevice &bytes);

    Token readNext();
    // Reads on to the end of the element whose start tag was read last, keeping nothing.
    void skipElement();

    // At a start or end tag: the element's name as it is written.
    QByteArrayView name() const { return m_name; }
    // At a start tag: an attribute's value, normalised, as UTF-8; nothing when it is absent.
    std::optional<QByteArrayView> attribute(QByteArrayView name) const;
    // At Characters: the next piece of text as UTF-8, until the next call.
    QByteArrayView text() const { return m_text; }

    bool hasError() const { return m_fault != Fault::None; }
    bool declaresEntities() const { return m_fault == Fault::DeclaresEntities; }
    // What is wrong with the XML, and on which line; empty while nothing is.
    QString errorString() const { return m_message; }
    qint64 lineNumber() const { return m_faultLine; }

private:
    enum class Fault { None, NotWellFormed, DeclaresEntities };
    enum class Place { Start, Prolog, Content, Epilog, Done };
    struct Failed;
    struct Attribute {
        std::string name;
        std::string value;
    };

    // Input.
    bool fill(qsizetype count);
    bool readMore();
    qsizetype available() const { return m_end - m_pos; }
    bool startsWith(QByteArrayView bytes) const;
    bool skipSpaces();
    bool readName(std::string &into);
    bool expect(char c);
    void useEncoding(QStringDecoder decoder);

    // Markup.
    bool readStart();
    bool readDeclaration();
    std::optional<Token> readMarkup();
    std::optional<Token> readStartTag();
    std::optional<Token> readEndTag();
    bool readAttributeValue(std::string &into);
    bool passComment();
    bool passProcessingInstruction();
    bool passDocumentType();
    bool passInternalSubset();
    bool passDeclaration();
    bool passLiteral();
    bool passUntil(QByteArrayView end);

    // Text.
    std::optional<Token> readTextPiece(bool inCdata);
    // At '&': the character or text it stands for in m_reference; false on a fault.
    bool readReference(bool inAttribute);
    std::optional<Token> atSourceEnd();

    Failed fail(const QString &why, Fault fault = Fault::NotWellFormed);

    QIODevice &m_source;
    std::vector<char> m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_sourceEnded = false;
    // Line ends in the bytes already dropped from the buffer, for the line of a fault.
    qint64 m_linesBefore = 0;
    std::optional<QStringDecoder> m_decoder;
    QStringEncoder m_toUtf8{QStringEncoder::Utf8};
    QByteArray m_undecoded;  // bytes the decoder still has to convert

    Place m_place = Place::Start;
    std::vector<std::string> m_open;  // the names of the open elements; m_depth of them in use
    qsizetype m_depth = 0;
    std::string m_name;
    std::vector<Attribute> m_attributes;  // m_attributeCount of them in use
    qsizetype m_attributeCount = 0;
    bool m_closeEmpty = false;
    bool m_inCdata = false;
    bool m_seenDocumentType = false;
    // Entities declared elsewhere may stand in the text: references to them are passed over.
    bool m_externalSubset = false;
    bool m_standalone = false;
    QByteArrayView m_text;
    std::string m_reference;

    Fault m_fault = Fault::None;
    QString m_message;
    qint64 m_faultLine = 0;
};
