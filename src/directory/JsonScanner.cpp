/*
 * A pull parser over a view of bytes. The caller steps through with peek, enterArray or
 * enterObject, nextElement or nextMember and readValue, and closes with finish(). Each value comes
 * back as a JsonToken whose raw view points into the input, still undecoded; JsonTextValue and
 * JsonTextBytes decode a text only on request. The first fault records a translated message with
 * its byte offset and moves the position to the end, so every later step fails and the first
 * message is the one kept. m_depth rises on each enter and falls on each close, and is capped at
 * MaxJsonNesting.
 */
#include "JsonScanner.h"

#include <QCoreApplication>

#include <array>
#include <cstring>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte is read without a bounds check; the caller checks the length first.
bool inRange(const char *at, unsigned char low, unsigned char high)
{
    const auto byte = static_cast<unsigned char>(*at);
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at `at` (overlong forms, surrogates and code
// points past U+10FFFF are not), or 0.
int utf8SequenceLength(const char *at, const char *end)
{
    // Some leads narrow the range of the second byte. E0 and F0 refuse overlong forms, ED refuses
    // surrogates and F4 refuses code points past U+10FFFF. Leads C0, C1 and F5 to FF give 0. For
    // example, ED A0 80 is refused because A0 is above 9F.
    const auto lead = static_cast<unsigned char>(*at);
    int length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a lead at the last byte gives
    // 0 without reading past the end.
    if (end - at < length || !inRange(at + 1, secondLow, secondHigh))
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!inRange(at + i, 0x80, 0xBF))
            return 0;
    }
    return length;
}

// The four hex digits after a \u, or -1.
int escapedUnit(const char *digits)
{
    // The caller has made sure that four bytes follow.
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(digits[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// What a byte inside a text asks of the reader: most need nothing but a step on.
enum class InText : quint8 { Plain, Quote, Backslash, Control, NonAscii };

// The table is built at compile time, so the text loop classifies each byte with a single lookup.
constexpr std::array<InText, 256> InTextKinds = [] {
    std::array<InText, 256> kinds{};
    for (int byte = 0; byte < 256; ++byte) {
        kinds[byte] = byte < 0x20 ? InText::Control
            : byte == '"'         ? InText::Quote
            : byte == '\\'        ? InText::Backslash
            : byte >= 0x80        ? InText::NonAscii
                                  : InText::Plain;
    }
    return kinds;
}();

InText inTextKind(char c)
{
    return InTextKinds[static_cast<unsigned char>(c)];
}

// Steps over the plain bytes of a text, eight at a time while no byte of the eight is a
// quote, a backslash, a control character or part of a longer UTF-8 sequence.
const char *skipPlainText(const char *at, const char *end)
{
    // XOR with a repeated quote or backslash turns those bytes to zero, and hasZeroByte then flags
    // them. The subtraction of 0x20 in each byte flags control bytes, and the high bits flag
    // non-ASCII bytes. A flag only ends the fast loop; the loop below finds the byte itself.
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    const auto hasZeroByte = [](quint64 word) { return (word - Ones) & ~word & HighBits; };
    while (end - at >= 8) {
        quint64 word;
        // memcpy reads the eight bytes whatever their alignment.
        std::memcpy(&word, at, sizeof word);
        const quint64 special = hasZeroByte(word ^ (Ones * '"')) | hasZeroByte(word ^ (Ones * '\\'))
            | ((word - Ones * 0x20) & ~word & HighBits) | (word & HighBits);
        if (special != 0)
            break;
        at += 8;
    }
    // What is left, fewer than eight bytes or the word that held a special byte, is stepped
    // through one byte at a time.
    while (at < end && inTextKind(*at) == InText::Plain)
        ++at;
    return at;
}

} // namespace

JsonScanner::JsonScanner(QByteArrayView bytes)
    : m_begin(bytes.data())
    , m_at(bytes.data())
    , m_end(bytes.data() + bytes.size())
{
}

// Returning false lets callers write `return fail(...)`.
bool JsonScanner::fail(const char *problem)
{
    if (m_error.isEmpty()) {
        m_error = QCoreApplication::translate("JsonScanner", "the answer is not valid JSON (%1 at byte %2)")
                      .arg(QCoreApplication::translate("JsonScanner", problem))
                      .arg(m_at - m_begin);
        // Every later step stops at once.
        m_at = m_end;
    }
    return false;
}

void JsonScanner::skipWhiteSpace()
{
    // Only the four whitespace bytes that JSON allows are skipped.
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

JsonType JsonScanner::peek()
{
    skipWhiteSpace();
    if (m_at == m_end)
        return JsonType::Missing;
    switch (*m_at) {
    case '[':
        return JsonType::Array;
    case '{':
        return JsonType::Object;
    case '"':
        return JsonType::String;
    case 't':
    case 'f':
        return JsonType::Bool;
    case 'n':
        return JsonType::Null;
    default:
        // Only the first byte is looked at, so "tx" is taken as a Bool here and readWord refuses
        // it later. Missing means that no value can begin here.
        return *m_at == '-' || isDigit(*m_at) ? JsonType::Number : JsonType::Missing;
    }
}

bool JsonScanner::readValue(JsonToken &token)
{
    switch (peek()) {
    case JsonType::Array:
    case JsonType::Object:
        return readContainer(token);
    case JsonType::String:
        return readText(token);
    case JsonType::Number:
        return readNumber(token);
    case JsonType::Bool:
        return *m_at == 't' ? readWord(token, "true", JsonType::Bool, true) : readWord(token, "false", JsonType::Bool, false);
    case JsonType::Null:
        return readWord(token, "null", JsonType::Null, false);
    case JsonType::Missing:
        break;
    }
    return fail(m_at == m_end ? QT_TRANSLATE_NOOP("JsonScanner", "unexpected end") : QT_TRANSLATE_NOOP("JsonScanner", "no value begins here"));
}

bool JsonScanner::enter(char opening)
{
    skipWhiteSpace();
    if (m_at == m_end || *m_at != opening)
        return fail(opening == '[' ? QT_TRANSLATE_NOOP("JsonScanner", "no array begins here") : QT_TRANSLATE_NOOP("JsonScanner", "no object begins here"));
    // A level past MaxJsonNesting gets its own message, without a byte offset, instead of going
    // through fail(). The position still moves to the end so that everything after it stops.
    if (++m_depth > MaxJsonNesting) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("JsonScanner", "the answer is nested deeper than %1 levels").arg(MaxJsonNesting);
        m_at = m_end;
        return false;
    }
    ++m_at;
    // The first element or member needs no comma before it.
    m_firstInside = true;
    return true;
}

bool JsonScanner::enterArray()
{
    return enter('[');
}

bool JsonScanner::enterObject()
{
    return enter('{');
}

bool JsonScanner::nextInside(char closing)
{
    if (failed())
        return false;
    skipWhiteSpace();
    if (m_at == m_end)
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "unexpected end"));
    if (*m_at == closing) {
        ++m_at;
        --m_depth;
        // Whatever holds this one has had an element already.
        m_firstInside = false;
        return false;
    }
    // After a comma the method still returns true, so in "[1,]" the ']' reaches readValue and is
    // refused as "no value begins here". A comma before the first element, as in "[,1]", is
    // refused the same way.
    if (!m_firstInside) {
        if (*m_at != ',')
            return fail(QT_TRANSLATE_NOOP("JsonScanner", "a comma or the end is missing"));
        ++m_at;
        skipWhiteSpace();
    }
    m_firstInside = false;
    return true;
}

bool JsonScanner::nextElement()
{
    return nextInside(']');
}

bool JsonScanner::nextMember(JsonToken &key)
{
    if (!nextInside('}'))
        return false;
    // Every member has to start with a text as its name.
    if (m_at == m_end || *m_at != '"')
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "a member's name is missing"));
    if (!readText(key))
        return false;
    skipWhiteSpace();
    if (m_at == m_end || *m_at != ':')
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "a colon is missing"));
    ++m_at;
    return true;
}

bool JsonScanner::finish()
{
    skipWhiteSpace();
    // Bytes after the top-level value are refused. A fault found earlier also makes finish()
    // false.
    if (m_at != m_end)
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "more follows the value"));
    return !failed();
}

bool JsonScanner::readContainer(JsonToken &token)
{
    // The whole container is read so that its raw span is known; the inner tokens are thrown away.
    // The recursion through readValue goes no deeper than MaxJsonNesting, because enter refuses
    // anything past it.
    const char *start = m_at;
    JsonToken inner;
    if (*m_at == '[') {
        if (!enterArray())
            return false;
        while (nextElement()) {
            if (!readValue(inner))
                return false;
        }
        token.type = JsonType::Array;
    } else {
        if (!enterObject())
            return false;
        JsonToken key;
        while (nextMember(key)) {
            if (!readValue(inner))
                return false;
        }
        token.type = JsonType::Object;
    }
    // nextElement and nextMember return false both at the closing bracket and on a fault, so the
    // fault is checked here.
    if (failed())
        return false;
    token.escaped = false;
    token.raw = QByteArrayView(start, m_at - start);
    return true;
}

bool JsonScanner::readText(JsonToken &token)
{
    // Steps over the opening quote; raw holds neither quote.
    ++m_at;
    const char *start = m_at;
    bool escaped = false;
    while (m_at < m_end) {
        m_at = skipPlainText(m_at, m_end);
        if (m_at == m_end)
            break;
        switch (inTextKind(*m_at)) {
        case InText::Plain:
            ++m_at;
            break;
        case InText::Quote:
            token.type = JsonType::String;
            token.escaped = escaped;
            token.raw = QByteArrayView(start, m_at - start);
            ++m_at;
            return true;
        case InText::Backslash: {
            escaped = true;
            // A backslash at the very last byte cannot begin an escape.
            if (m_end - m_at < 2)
                return fail(QT_TRANSLATE_NOOP("JsonScanner", "a text without its end"));
            const char kind = m_at[1];
            if (kind == 'u') {
                if (m_end - m_at < 6 || escapedUnit(m_at + 2) < 0)
                    return fail(QT_TRANSLATE_NOOP("JsonScanner", "a \\u escape without four hex digits"));
                m_at += 6;
            } else if (kind != '\0' && std::strchr("\"\\/bfnrt", kind) != nullptr) {
                m_at += 2;
            } else {
                return fail(QT_TRANSLATE_NOOP("JsonScanner", "an unknown escape"));
            }
            break;
        }
        case InText::Control:
            return fail(QT_TRANSLATE_NOOP("JsonScanner", "a control character in a text"));
        case InText::NonAscii: {
            // Each non-ASCII byte must start a well-formed UTF-8 sequence, so a text token holds
            // only well-formed UTF-8 outside its escapes.
            const int length = utf8SequenceLength(m_at, m_end);
            if (length == 0)
                return fail(QT_TRANSLATE_NOOP("JsonScanner", "invalid UTF-8"));
            m_at += length;
            break;
        }
        }
    }
    return fail(QT_TRANSLATE_NOOP("JsonScanner", "a text without its end"));
}

bool JsonScanner::readNumber(JsonToken &token)
{
    const char *start = m_at;
    if (*m_at == '-')
        ++m_at;
    const auto digits = [this] {
        const char *first = m_at;
        while (m_at < m_end && isDigit(*m_at))
            ++m_at;
        return m_at > first;
    };
    // A leading 0 is a whole integer part on its own. In "[012]" the token is "0", and nextElement
    // then finds '1' where a comma should be and fails.
    if (m_at < m_end && *m_at == '0')
        ++m_at;
    else if (!digits())
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "a number without digits"));
    // "1." is refused: a point needs at least one digit after it.
    if (m_at < m_end && *m_at == '.') {
        ++m_at;
        if (!digits())
            return fail(QT_TRANSLATE_NOOP("JsonScanner", "a number without digits after its point"));
    }
    // The exponent may have a sign, but "1e" and "1e+" are refused.
    if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
        ++m_at;
        if (m_at < m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (!digits())
            return fail(QT_TRANSLATE_NOOP("JsonScanner", "a number without digits in its exponent"));
    }
    token.type = JsonType::Number;
    token.escaped = false;
    token.raw = QByteArrayView(start, m_at - start);
    return true;
}

bool JsonScanner::readWord(JsonToken &token, const char *word, JsonType type, bool truth)
{
    const auto length = qsizetype(std::strlen(word));
    // The length is checked before the comparison, so "nul" at the end of the bytes fails without
    // reading past them.
    if (m_end - m_at < length || std::memcmp(m_at, word, size_t(length)) != 0)
        return fail(QT_TRANSLATE_NOOP("JsonScanner", "no value begins here"));
    m_at += length;
    token.type = type;
    token.escaped = false;
    token.truth = truth;
    token.raw = QByteArrayView(m_at - length, length);
    return true;
}

// An unescaped text is decoded in one go. Otherwise each plain run between escapes is decoded as
// UTF-8, and the escape's character is appended after it. The token must come from readText, which
// has already checked every escape.
QString JsonTextValue(const JsonToken &token)
{
    const QByteArrayView raw = token.raw;
    if (!token.escaped)
        return QString::fromUtf8(raw);
    QString value;
    value.reserve(raw.size());
    qsizetype plainFrom = 0;
    qsizetype at = 0;
    while (at < raw.size()) {
        if (raw[at] != '\\') {
            ++at;
            continue;
        }
        value.append(QString::fromUtf8(raw.sliced(plainFrom, at - plainFrom)));
        const char kind = raw[at + 1];
        at += 2;
        switch (kind) {
        case 'b':
            value.append(u'\b');
            break;
        case 'f':
            value.append(u'\f');
            break;
        case 'n':
            value.append(u'\n');
            break;
        case 'r':
            value.append(u'\r');
            break;
        case 't':
            value.append(u'\t');
            break;
        case 'u':
            // A surrogate pair comes as two escapes, each appended as its own unit.
            value.append(QChar(char16_t(escapedUnit(raw.data() + at))));
            at += 4;
            break;
        default:
            value.append(QLatin1Char(kind));
            break;
        }
        plainFrom = at;
    }
    // The plain run after the last escape, or the whole text if it had no escapes.
    value.append(QString::fromUtf8(raw.sliced(plainFrom)));
    return value;
}

QByteArray JsonTextBytes(const JsonToken &token)
{
    // An unescaped raw view is already valid UTF-8, so it is copied as it stands; an escaped one
    // is decoded and then encoded again.
    return token.escaped ? JsonTextValue(token).toUtf8() : token.raw.toByteArray();
}
