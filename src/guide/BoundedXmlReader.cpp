/*
 * Pull parser for XML read from a QIODevice through one fixed buffer: a 64 KiB piece plus a
 * look-ahead, so memory stays bounded whatever the input's size. readNext walks the Place states
 * Start, Prolog, Content, Epilog and Done. readStart sniffs a byte-order mark and the declaration
 * once; then each loop step hands off to markup, text or end-of-source readers, which return a
 * token or nothing to loop again. Names, values, attribute counts and depth have fixed limits.
 * fail records the first fault with its line and moves to Done. Input in other encodings is
 * converted to UTF-8 in readMore, so every scan works on UTF-8 bytes.
 */
#include "BoundedXmlReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Each read asks the device for at most this many bytes, after whatever unread bytes are kept at
// the front.
constexpr qsizetype PieceBytes = 64 * 1024;
// What one look ahead may need whole: a name or a reference, and a few bytes of markup.
constexpr qsizetype LookaheadBytes = BoundedXmlReader::MaxNameBytes + 16;

// Builds a 256-entry table at compile time, so each scanning loop tests a byte with one lookup.
constexpr std::array<bool, 256> bytesWhere(bool (*test)(int))
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = test(c);
    return table;
}

constexpr bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Controls other than tab, line feed and carriage return are not XML characters.
constexpr bool isForbiddenControl(int c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// Names: ASCII letters, digits and "-._:", and any byte of a character beyond ASCII.
constexpr auto NameStartBytes = bytesWhere([](int c) { return c >= 0x80 || isLetter(c) || c == '_' || c == ':'; });
// Bytes from 0x80 up all pass, so multi-byte UTF-8 characters are accepted as names without being
// decoded.
constexpr auto NameBytes = bytesWhere(
    [](int c) { return c >= 0x80 || isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == ':'; });
// The bytes that end a plain run of text: markup, references, a carriage return to make a line
// feed, the first of "]]>" and the controls XML does not allow.
constexpr auto TextStops = bytesWhere([](int c) { return c < 0x20 ? c != '\t' && c != '\n' : c == '<' || c == '&' || c == ']'; });
// Like TextStops, except that '<' and '&' are plain text inside a CDATA section.
constexpr auto CdataStops = bytesWhere([](int c) { return c < 0x20 ? c != '\t' && c != '\n' : c == ']'; });
// In an attribute value, white space is normalised to spaces as well.
constexpr auto ValueStops = bytesWhere([](int c) { return c < 0x20 || c == '<' || c == '&' || c == '"' || c == '\''; });

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The XML Char ranges: the surrogates and 0xFFFE and 0xFFFF are left out.
bool isXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// A result of -1 ends the digit loop in readReference.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Callers pass only XML characters, at most 0x10FFFF. For example, 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string &to, char32_t c)
{
    if (c < 0x80) {
        to += char(c);
    } else if (c < 0x800) {
        to += char(0xC0 | (c >> 6));
        to += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        to += char(0xE0 | (c >> 12));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    } else {
        to += char(0xF0 | (c >> 18));
        to += char(0x80 | ((c >> 12) & 0x3F));
        to += char(0x80 | ((c >> 6) & 0x3F));
        to += char(0x80 | (c & 0x3F));
    }
}

std::optional<char> predefinedEntity(QByteArrayView name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "apos")
        return '\'';
    if (name == "quot")
        return '"';
    return std::nullopt;
}

// A letter first, then letters, digits, '.', '_' or '-'; an empty name fails.
bool isEncodingName(const std::string &name)
{
    return !name.empty() && isLetter(name[0]) && std::all_of(name.cbegin(), name.cend(), [](char c) {
        return isLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

// Caps the name at 40 bytes so a huge name cannot swell the message.
QString quoted(QByteArrayView name)
{
    return QString::fromUtf8(name.first(std::min<qsizetype>(name.size(), 40)));
}

} // namespace

// What a reading step gives when it has found a fault: false, or no token.
struct BoundedXmlReader::Failed {
    // These conversions let fail() be returned directly from steps returning bool and from steps
    // returning optional<Token>.
    operator bool() const { return false; }
    operator std::optional<Token>() const { return std::nullopt; }
};

BoundedXmlReader::BoundedXmlReader(QIODevice &bytes)
    : m_source(bytes)
    , m_buffer(size_t(PieceBytes + LookaheadBytes))
{
}

BoundedXmlReader::Failed BoundedXmlReader::fail(const QString &why, Fault fault)
{
    // Only the first fault is kept, so the fails of callers unwinding after it do not overwrite
    // it. The line is the lines in already dropped bytes, plus the line feeds before m_pos, plus
    // one.
    if (m_fault == Fault::None) {
        m_fault = fault;
        m_message = why;
        m_faultLine = m_linesBefore + std::count(m_buffer.data(), m_buffer.data() + m_pos, '\n') + 1;
    }
    m_place = Place::Done;
    return {};
}

bool BoundedXmlReader::readMore()
{
    // Ends only when the device is done and no bytes wait for conversion.
    if (m_sourceEnded && m_undecoded.isEmpty())
        return false;
    // Line feeds in consumed bytes are counted before those bytes are dropped, so fault lines stay
    // right. The unread tail then moves to the front.
    if (m_pos > 0) {
        m_linesBefore += std::count(m_buffer.data(), m_buffer.data() + m_pos, '\n');
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, size_t(m_end - m_pos));
        m_end -= m_pos;
        m_pos = 0;
    }
    // Nothing unread is ever longer than a look ahead, so a piece always fits after it.
    const qsizetype room = qsizetype(m_buffer.size()) - m_end;
    if (!m_decoder) {
        // Without a decoder the bytes are UTF-8 already and are read straight into the buffer.
        const qint64 got = m_source.read(m_buffer.data() + m_end, room);
        if (got <= 0) {
            m_sourceEnded = true;
            return false;
        }
        m_end += got;
        return true;
    }
    // Any encoding takes at most three bytes of UTF-8 for each of its bytes.
    for (;;) {
        QByteArray piece;
        if (!m_undecoded.isEmpty()) {
            // Taking room/3 input bytes keeps the converted output within room. For example, a
            // room of 65536 takes 21845 bytes, which give at most 65535.
            piece = m_undecoded.first(std::min(m_undecoded.size(), room / 3));
            m_undecoded.remove(0, piece.size());
        } else if (!m_sourceEnded) {
            piece = m_source.read(room / 3);
            m_sourceEnded = piece.isEmpty();
        }
        if (piece.isEmpty())
            return false;
        const QByteArray utf8 = m_toUtf8((*m_decoder)(piece));
        std::memcpy(m_buffer.data() + m_end, utf8.constData(), size_t(utf8.size()));
        m_end += utf8.size();
        // The decoder may hold back part of a character and give nothing. The loop then reads on
        // until output appears or the input ends.
        if (!utf8.isEmpty())
            return true;
    }
}

bool BoundedXmlReader::fill(qsizetype count)
{
    // Callers that ignore the result still compare m_pos with m_end, since a short input may leave
    // fewer bytes.
    while (available() < count && readMore()) {
    }
    return available() >= count;
}

bool BoundedXmlReader::startsWith(QByteArrayView bytes) const
{
    // With fewer bytes than the pattern it is false, never a partial match.
    return available() >= bytes.size() && std::memcmp(m_buffer.data() + m_pos, bytes.data(), size_t(bytes.size())) == 0;
}

bool BoundedXmlReader::skipSpaces()
{
    bool skipped = false;
    for (;;) {
        while (m_pos < m_end && isSpace(m_buffer[size_t(m_pos)])) {
            ++m_pos;
            skipped = true;
        }
        // The buffer is refilled when a run of spaces reaches its end. The result tells whether
        // any space was passed, for the places XML requires one.
        if (m_pos < m_end || !readMore())
            return skipped;
    }
}

bool BoundedXmlReader::readName(std::string &into)
{
    // One byte past the limit is filled, so an over-long name shows as too long instead of being
    // cut at the buffer's end.
    fill(MaxNameBytes + 1);
    const char *data = m_buffer.data();
    if (m_pos == m_end || !NameStartBytes[uchar(data[m_pos])])
        return fail(QCoreApplication::translate("BoundedXmlReader", "a name was expected"));
    qsizetype end = m_pos + 1;
    while (end < m_end && NameBytes[uchar(data[end])])
        ++end;
    if (end - m_pos > MaxNameBytes)
        return fail(QCoreApplication::translate("BoundedXmlReader", "a name is longer than %1 bytes").arg(MaxNameBytes));
    into.assign(data + m_pos, size_t(end - m_pos));
    m_pos = end;
    return true;
}

bool BoundedXmlReader::expect(char c)
{
    fill(1);
    if (m_pos < m_end && m_buffer[size_t(m_pos)] == c) {
        ++m_pos;
        return true;
    }
    if (m_pos == m_end)
        return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
    return fail(QCoreApplication::translate("BoundedXmlReader", "'%1' was expected").arg(QLatin1Char(c)));
}

void BoundedXmlReader::useEncoding(QStringDecoder decoder)
{
    // What is in the buffer past here was read as it came: it is converted like the rest.
    m_undecoded.prepend(QByteArray(m_buffer.data() + m_pos, m_end - m_pos));
    // Cutting m_end back to m_pos makes readMore fetch those bytes again through the decoder.
    m_end = m_pos;
    m_decoder = std::move(decoder);
}

std::optional<QByteArrayView> BoundedXmlReader::attribute(QByteArrayView name) const
{
    // Only the first m_attributeCount entries belong to the current tag; later entries are kept
    // storage from earlier tags.
    for (qsizetype i = 0; i < m_attributeCount; ++i) {
        const Attribute &attribute = m_attributes[size_t(i)];
        if (QByteArrayView(attribute.name) == name)
            return QByteArrayView(attribute.value);
    }
    return std::nullopt;
}

BoundedXmlReader::Token BoundedXmlReader::readNext()
{
    m_text = {};
    if (m_place == Place::Done)
        return hasError() ? Token::Invalid : Token::EndDocument;
    // An empty-element tag gave StartElement; the next call gives its EndElement without reading
    // anything.
    if (m_closeEmpty) {
        m_closeEmpty = false;
        if (--m_depth == 0)
            m_place = Place::Epilog;
        return Token::EndElement;
    }
    if (m_place == Place::Start && !readStart())
        return Token::Invalid;
    for (;;) {
        std::optional<Token> token;
        // Steps that consume a comment, a processing instruction, a CDATA start or a document type
        // give no token, so the loop goes on until a token or a fault.
        if (m_pos == m_end && !readMore())
            token = atSourceEnd();
        else if (m_inCdata)
            token = readTextPiece(true);
        else if (m_buffer[size_t(m_pos)] == '<')
            token = readMarkup();
        else if (m_place == Place::Content)
            token = readTextPiece(false);
        else if (!skipSpaces())
            fail(m_place == Place::Epilog ? QCoreApplication::translate("BoundedXmlReader", "there is text after the root element") : QCoreApplication::translate("BoundedXmlReader", "there is text before the root element"));
        if (token)
            return *token;
        if (hasError())
            return Token::Invalid;
    }
}

void BoundedXmlReader::skipElement()
{
    // Called after a StartElement, whose depth is already counted. It reads until the matching end
    // tag brings the depth below it: entered at depth 2, it stops once the depth is 1.
    const qsizetype depth = m_depth;
    while (m_depth >= depth) {
        const Token token = readNext();
        if (token == Token::Invalid || token == Token::EndDocument)
            return;
    }
}

std::optional<BoundedXmlReader::Token> BoundedXmlReader::atSourceEnd()
{
    // The source may end only after the root element has closed.
    if (m_place != Place::Epilog)
        return fail(m_place == Place::Content ? QCoreApplication::translate("BoundedXmlReader", "the guide ends early") : QCoreApplication::translate("BoundedXmlReader", "the guide has no root element"));
    m_place = Place::Done;
    return Token::EndDocument;
}

bool BoundedXmlReader::readStart()
{
    m_place = Place::Prolog;
    fill(4);
    const QByteArrayView head(m_buffer.data() + m_pos, std::min<qsizetype>(available(), 4));
    // Four bytes are enough to tell UTF-16 and UTF-32 by their byte-order mark or by the pattern
    // of a leading '<'. A UTF-8 mark is skipped by hand.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(head, u'<');
    if (encoding && *encoding != QStringConverter::Utf8)
        useEncoding(QStringDecoder(*encoding));
    else if (head.startsWith("\xEF\xBB\xBF"))
        m_pos += 3;
    // The declaration is recognised only at the very start and only with white space after
    // "<?xml".
    if (fill(6) && startsWith("<?xml") && isSpace(m_buffer[size_t(m_pos + 5)]))
        return readDeclaration();
    return true;
}

bool BoundedXmlReader::readDeclaration()
{
    m_pos += 5;
    // last makes the pseudo-attributes come in the order version, encoding, standalone, each at
    // most once, with version first.
    enum { Nothing, Version, Encoding, Standalone } last = Nothing;
    std::string name;
    std::string value;
    std::string encoding;
    for (;;) {
        const bool spaced = skipSpaces();
        fill(2);
        if (startsWith("?>")) {
            m_pos += 2;
            break;
        }
        if (!spaced || !readName(name))
            return fail(QCoreApplication::translate("BoundedXmlReader", "the XML declaration is not well-formed"));
        skipSpaces();
        if (!expect('='))
            return false;
        skipSpaces();
        if (!readAttributeValue(value))
            return false;
        if (name == "version" && last == Nothing) {
            if (value != "1.0")
                return fail(QCoreApplication::translate("BoundedXmlReader", "XML version %1 is not read").arg(quoted(value)));
            last = Version;
        } else if (name == "encoding" && last == Version) {
            if (!isEncodingName(value))
                return fail(QCoreApplication::translate("BoundedXmlReader", "%1 is not an encoding name").arg(quoted(value)));
            encoding = value;
            last = Encoding;
        } else if (name == "standalone" && (last == Version || last == Encoding) && (value == "yes" || value == "no")) {
            m_standalone = value == "yes";
            last = Standalone;
        } else {
            return fail(QCoreApplication::translate("BoundedXmlReader", "the XML declaration is not well-formed"));
        }
    }
    if (last == Nothing)
        return fail(QCoreApplication::translate("BoundedXmlReader", "the XML declaration has no version"));
    // A byte-order mark has said already; UTF-8 is read as it is.
    if (encoding.empty() || m_decoder || QStringConverter::encodingForName(encoding.c_str()) == QStringConverter::Utf8)
        return true;
    // Reached only with a declared encoding that is not UTF-8 and with no decoder chosen from the
    // first bytes.
    QStringDecoder decoder(encoding.c_str());
    if (!decoder.isValid())
        return fail(QCoreApplication::translate("BoundedXmlReader", "the encoding %1 is not known").arg(quoted(encoding)));
    useEncoding(std::move(decoder));
    return true;
}

std::optional<BoundedXmlReader::Token> BoundedXmlReader::readMarkup()
{
    // Nine bytes is the length of "<![CDATA[", the longest opening tested here.
    fill(9);
    if (startsWith("</"))
        return readEndTag();
    if (startsWith("<?")) {
        passProcessingInstruction();
        return std::nullopt;
    }
    if (startsWith("<!--")) {
        passComment();
        return std::nullopt;
    }
    if (startsWith("<![CDATA[")) {
        if (m_place != Place::Content)
            return fail(QCoreApplication::translate("BoundedXmlReader", "a CDATA section stands outside the root element"));
        m_pos += 9;
        m_inCdata = true;
        return std::nullopt;
    }
    if (startsWith("<!DOCTYPE")) {
        passDocumentType();
        return std::nullopt;
    }
    return readStartTag();
}

std::optional<BoundedXmlReader::Token> BoundedXmlReader::readStartTag()
{
    if (m_place == Place::Epilog)
        return fail(QCoreApplication::translate("BoundedXmlReader", "there is a second root element"));
    // Passes the '<'.
    ++m_pos;
    if (!readName(m_name))
        return std::nullopt;
    m_attributeCount = 0;
    bool empty = false;
    for (;;) {
        const bool spaced = skipSpaces();
        fill(2);
        if (m_pos == m_end)
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        const char c = m_buffer[size_t(m_pos)];
        if (c == '>') {
            ++m_pos;
            break;
        }
        if (c == '/') {
            if (!startsWith("/>"))
                return fail(QCoreApplication::translate("BoundedXmlReader", "'>' was expected after '/'"));
            m_pos += 2;
            empty = true;
            break;
        }
        if (!spaced)
            return fail(QCoreApplication::translate("BoundedXmlReader", "a space was expected before an attribute"));
        // Past the limit the tag fails. The vector grows only to the most attributes seen and is
        // reused after that.
        if (m_attributeCount == MaxAttributes)
            return fail(QCoreApplication::translate("BoundedXmlReader", "a tag has more than %1 attributes").arg(MaxAttributes));
        if (m_attributeCount == qsizetype(m_attributes.size()))
            m_attributes.emplace_back();
        Attribute &attribute = m_attributes[size_t(m_attributeCount)];
        if (!readName(attribute.name))
            return std::nullopt;
        skipSpaces();
        if (!expect('='))
            return std::nullopt;
        skipSpaces();
        if (!readAttributeValue(attribute.value))
            return std::nullopt;
        // Each new name is checked against the earlier attributes of this tag only.
        for (qsizetype i = 0; i < m_attributeCount; ++i) {
            if (m_attributes[size_t(i)].name == attribute.name)
                return fail(QCoreApplication::translate("BoundedXmlReader", "the attribute %1 is given twice").arg(quoted(attribute.name)));
        }
        ++m_attributeCount;
    }
    // m_open keeps the open names by depth for end-tag matching, and its strings are reused like
    // the attributes.
    if (m_depth == MaxDepth)
        return fail(QCoreApplication::translate("BoundedXmlReader", "elements are nested more than %1 deep").arg(MaxDepth));
    if (m_depth == qsizetype(m_open.size()))
        m_open.emplace_back();
    m_open[size_t(m_depth++)] = m_name;
    m_place = Place::Content;
    // Makes the next readNext give this element's EndElement.
    m_closeEmpty = empty;
    return Token::StartElement;
}

std::optional<BoundedXmlReader::Token> BoundedXmlReader::readEndTag()
{
    m_pos += 2;
    if (!readName(m_name))
        return std::nullopt;
    skipSpaces();
    if (!expect('>'))
        return std::nullopt;
    // An end tag must name the innermost open element; at depth 0 any end tag fails.
    if (m_depth == 0 || m_open[size_t(m_depth - 1)] != m_name)
        return fail(QCoreApplication::translate("BoundedXmlReader", "the end tag %1 does not match its start tag").arg(quoted(m_name)));
    if (--m_depth == 0)
        m_place = Place::Epilog;
    return Token::EndElement;
}

bool BoundedXmlReader::readAttributeValue(std::string &into)
{
    fill(1);
    if (m_pos == m_end || (m_buffer[size_t(m_pos)] != '"' && m_buffer[size_t(m_pos)] != '\''))
        return fail(QCoreApplication::translate("BoundedXmlReader", "an attribute value is not quoted"));
    const char quote = m_buffer[size_t(m_pos++)];
    into.clear();
    // Silently truncates at MaxValueBytes while the rest of the value is still read and checked.
    // With 3 bytes of room left, a run of 10 keeps 3.
    const auto keep = [&into](const char *bytes, qsizetype count) {
        into.append(bytes, size_t(std::min(count, MaxValueBytes - qsizetype(into.size()))));
    };
    for (;;) {
        if (m_pos == m_end && !readMore())
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        const char *data = m_buffer.data();
        qsizetype end = m_pos;
        while (end < m_end && !ValueStops[uchar(data[end])])
            ++end;
        keep(data + m_pos, end - m_pos);
        m_pos = end;
        // The run reached the buffer's end; the loop refills and scans on.
        if (end == m_end)
            continue;
        const char c = data[end];
        if (c == quote) {
            ++m_pos;
            return true;
        }
        if (c == '<')
            return fail(QCoreApplication::translate("BoundedXmlReader", "an attribute value holds '<'"));
        if (c == '&') {
            if (!readReference(true))
                return false;
            keep(m_reference.data(), qsizetype(m_reference.size()));
            continue;
        }
        // Left are tab, line feed and carriage return, each normalised to one space.
        if (isForbiddenControl(uchar(c)))
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide holds a character that XML does not allow"));
        ++m_pos;
        // A line end of two bytes is one space, as it is one line feed in a text.
        if (c == '\r' && fill(1) && m_buffer[size_t(m_pos)] == '\n')
            ++m_pos;
        // The quote that did not open the value is kept as itself.
        keep(c == '"' || c == '\'' ? &c : " ", 1);
    }
}

bool BoundedXmlReader::readReference(bool inAttribute)
{
    // Leaves room for the name or digits plus '&', '#', 'x' and ';'.
    fill(MaxNameBytes + 4);
    const char *data = m_buffer.data();
    qsizetype at = m_pos + 1;
    m_reference.clear();
    if (at < m_end && data[at] == '#') {
        const bool hex = ++at < m_end && data[at] == 'x';
        at += hex;
        const qsizetype digitsFrom = at;
        char32_t value = 0;
        // Takes at most MaxNameBytes + 1 digits, and the value is clamped at 0x110000 so it cannot
        // wrap; isXmlCharacter then rejects it. For example, "&#233;" gives 233, appended as two
        // UTF-8 bytes.
        for (int digit; at < m_end && at - digitsFrom <= MaxNameBytes && (digit = digitValue(data[at], hex)) >= 0; ++at)
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        // Fails on no digits, as in "&#;", on a missing ';', and on a value that is not an XML
        // character.
        if (at == digitsFrom || at == m_end || data[at] != ';' || !isXmlCharacter(value))
            return fail(QCoreApplication::translate("BoundedXmlReader", "a character reference is not valid"));
        appendUtf8(m_reference, value);
        m_pos = at + 1;
        return true;
    }
    const qsizetype nameFrom = at;
    if (at < m_end && NameStartBytes[uchar(data[at])]) {
        // Scans one byte past the limit, so an over-long name is caught by the size test below.
        while (at < m_end && at - nameFrom <= MaxNameBytes && NameBytes[uchar(data[at])])
            ++at;
    }
    const QByteArrayView name(data + nameFrom, at - nameFrom);
    if (name.isEmpty() || name.size() > MaxNameBytes || at == m_end || data[at] != ';')
        return fail(QCoreApplication::translate("BoundedXmlReader", "an '&' begins no reference"));
    // A predefined entity gives one character.
    if (const std::optional<char> c = predefinedEntity(name)) {
        m_reference = *c;
    } else if (m_externalSubset && !m_standalone) {
        // Declared, it may be, in the document type's own file, which is never fetched: a
        // text goes on without it, a value keeps it as written.
        if (inAttribute)
            m_reference.assign(data + m_pos, size_t(at + 1 - m_pos));
    } else {
        // Without an external subset, or in a standalone document, an unknown entity is a fault.
        return fail(QCoreApplication::translate("BoundedXmlReader", "the entity %1 is not declared").arg(quoted(name)));
    }
    m_pos = at + 1;
    return true;
}

std::optional<BoundedXmlReader::Token> BoundedXmlReader::readTextPiece(bool inCdata)
{
    const auto &stops = inCdata ? CdataStops : TextStops;
    const char *data = m_buffer.data();
    qsizetype end = m_pos;
    while (end < m_end && !stops[uchar(data[end])])
        ++end;
    if (end > m_pos) {
        // m_text points into the buffer and stays valid only until the reader reads again.
        m_text = QByteArrayView(data + m_pos, end - m_pos);
        m_pos = end;
        return Token::Characters;
    }
    switch (data[m_pos]) {
    case '&':
        // An empty reference, an unknown entity skipped in text, gives no token.
        if (!readReference(false) || m_reference.empty())
            return std::nullopt;
        m_text = m_reference;
        return Token::Characters;
    case ']':
        fill(3);
        if (startsWith("]]>")) {
            if (!inCdata)
                return fail(QCoreApplication::translate("BoundedXmlReader", "a text holds ']]>'"));
            m_pos += 3;
            m_inCdata = false;
            return std::nullopt;
        }
        // A ']' not starting "]]>" is given as its own one-byte text.
        ++m_pos;
        m_text = QByteArrayView("]", 1);
        return Token::Characters;
    case '\r':
        // A carriage return and a line feed are one line feed; one alone is one as well.
        ++m_pos;
        // The carriage return is dropped and the line feed after it comes with the next text run,
        // since line feed is not a stop.
        if (fill(1) && m_buffer[size_t(m_pos)] == '\n')
            return std::nullopt;
        m_text = QByteArrayView("\n", 1);
        return Token::Characters;
    default:
        // Any other stop is a control byte that XML does not allow.
        return fail(QCoreApplication::translate("BoundedXmlReader", "the guide holds a character that XML does not allow"));
    }
}

bool BoundedXmlReader::passComment()
{
    m_pos += 4;
    for (;;) {
        if (m_pos == m_end && !readMore())
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        const char *data = m_buffer.data();
        // Stops at each '-' to check for "--", and at forbidden controls.
        while (m_pos < m_end && data[m_pos] != '-' && !isForbiddenControl(uchar(data[m_pos])))
            ++m_pos;
        if (m_pos == m_end)
            continue;
        if (data[m_pos] != '-')
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide holds a character that XML does not allow"));
        fill(3);
        if (startsWith("-->")) {
            m_pos += 3;
            return true;
        }
        // "--" not followed by '>' is not allowed inside a comment.
        if (startsWith("--"))
            return fail(QCoreApplication::translate("BoundedXmlReader", "a comment holds '--'"));
        ++m_pos;
    }
}

bool BoundedXmlReader::passUntil(QByteArrayView end)
{
    for (;;) {
        if (m_pos == m_end && !readMore())
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        const char *data = m_buffer.data();
        // Scans for the first byte of end, then checks the whole string once enough bytes are
        // filled.
        while (m_pos < m_end && data[m_pos] != end[0] && !isForbiddenControl(uchar(data[m_pos])))
            ++m_pos;
        if (m_pos == m_end)
            continue;
        if (data[m_pos] != end[0])
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide holds a character that XML does not allow"));
        fill(end.size());
        if (startsWith(end)) {
            m_pos += end.size();
            return true;
        }
        ++m_pos;
    }
}

bool BoundedXmlReader::passProcessingInstruction()
{
    m_pos += 2;
    std::string target;
    if (!readName(target))
        return false;
    // The target "xml", in any case, is kept for the declaration at the start.
    if (QByteArrayView(target).compare("xml", Qt::CaseInsensitive) == 0)
        return fail(QCoreApplication::translate("BoundedXmlReader", "the XML declaration stands elsewhere than at the start"));
    // After the target, a space must come before any content, unless "?>" follows at once.
    if (!skipSpaces() && !startsWith("?>"))
        return fail(QCoreApplication::translate("BoundedXmlReader", "a space was expected after a processing instruction's target"));
    return passUntil("?>");
}

bool BoundedXmlReader::passLiteral()
{
    fill(1);
    if (m_pos == m_end || (m_buffer[size_t(m_pos)] != '"' && m_buffer[size_t(m_pos)] != '\''))
        return fail(QCoreApplication::translate("BoundedXmlReader", "a quoted literal was expected"));
    // The opening quote becomes the one-byte end that passUntil looks for.
    const char quote[] = {m_buffer[size_t(m_pos++)], '\0'};
    return passUntil(QByteArrayView(quote, 1));
}

bool BoundedXmlReader::passDocumentType()
{
    // A document type is allowed only once, and only before the root element.
    if (m_place != Place::Prolog || m_seenDocumentType)
        return fail(QCoreApplication::translate("BoundedXmlReader", "a document type stands elsewhere than before the root element"));
    m_seenDocumentType = true;
    m_pos += 9;
    std::string name;
    if (!skipSpaces())
        return fail(QCoreApplication::translate("BoundedXmlReader", "a space was expected after DOCTYPE"));
    if (!readName(name))
        return false;
    const bool spaced = skipSpaces();
    fill(6);
    if (spaced && (startsWith("SYSTEM") || startsWith("PUBLIC"))) {
        const bool isPublic = startsWith("PUBLIC");
        m_pos += 6;
        if (!skipSpaces())
            return fail(QCoreApplication::translate("BoundedXmlReader", "a space was expected in the document type"));
        if (!passLiteral())
            return false;
        if (isPublic && (!skipSpaces() || !passLiteral()))
            return fail(QCoreApplication::translate("BoundedXmlReader", "a public document type names no file"));
        // With an external subset, unknown entities are tolerated unless the document is
        // standalone; see readReference.
        m_externalSubset = true;
        skipSpaces();
    }
    fill(1);
    if (startsWith("[")) {
        ++m_pos;
        if (!passInternalSubset())
            return false;
        skipSpaces();
    }
    return expect('>');
}

bool BoundedXmlReader::passInternalSubset()
{
    for (;;) {
        skipSpaces();
        fill(10);
        if (m_pos == m_end)
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        if (startsWith("]")) {
            ++m_pos;
            return true;
        }
        // Entity declarations are refused with their own fault kind, so no entities beyond the
        // predefined ones are ever expanded.
        if (startsWith("%") || startsWith("<!ENTITY"))
            return fail(QCoreApplication::translate("BoundedXmlReader", "entities are declared"), Fault::DeclaresEntities);
        // Comments, processing instructions and element, attribute-list and notation declarations
        // are passed over unread.
        bool passed = false;
        if (startsWith("<!--"))
            passed = passComment();
        else if (startsWith("<?"))
            passed = passProcessingInstruction();
        else if (startsWith("<!ELEMENT") || startsWith("<!ATTLIST") || startsWith("<!NOTATION"))
            passed = passDeclaration();
        else
            return fail(QCoreApplication::translate("BoundedXmlReader", "the document type holds something that XML does not allow"));
        if (!passed)
            return false;
    }
}

bool BoundedXmlReader::passDeclaration()
{
    m_pos += 2;
    for (;;) {
        if (m_pos == m_end && !readMore())
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide ends early"));
        const char c = m_buffer[size_t(m_pos)];
        if (c == '>') {
            ++m_pos;
            return true;
        }
        // A parameter-entity reference inside a declaration is refused like an entity declaration.
        if (c == '%')
            return fail(QCoreApplication::translate("BoundedXmlReader", "entities are declared"), Fault::DeclaresEntities);
        if (isForbiddenControl(uchar(c)))
            return fail(QCoreApplication::translate("BoundedXmlReader", "the guide holds a character that XML does not allow"));
        // Quoted literals are passed whole, so a '>' inside quotes does not end the declaration.
        if (c == '"' || c == '\'') {
            if (!passLiteral())
                return false;
        } else {
            ++m_pos;
        }
    }
}
