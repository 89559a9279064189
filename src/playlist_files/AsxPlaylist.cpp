/*
 * Scans ASX bytes tag by tag with plain byte searches rather than an XML parser, so broken markup
 * still yields entries. ReadAsx finds each '<', skips comments, cuts the tag out with tagAt and
 * tracks the open entry: a REF gives the link through attribute, a TITLE gives the text up to the
 * next '<', and both pass through decodeEntities. finishEntry turns the open entry into a station
 * or an entry not read, so ENTRY, /ENTRY, /ASX and the end of the text each close the entry before
 * them. Error line numbers are counted on demand by lineAt, which only moves forward.
 */
#include "AsxPlaylist.h"

#include "LineList.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace {

// Bytes allowed in tag and attribute names; ':' and '.' let namespaced names through, and any byte
// from 0x80 up ends a name.
bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == ':' || c == '.';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" and "&#N;"/"&#xN;" as UTF-8; anything else
// that starts with "&" stays as it is.
QByteArray decodeEntities(QByteArrayView raw)
{
    QByteArray decoded;
    decoded.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Only an '&' with a ';' at most ten bytes later is tried as an entity, so for "&amp;" end
        // - i is 4; a lone '&' or a far ';' is copied as a byte.
        const qsizetype end = raw[i] == '&' ? raw.indexOf(';', i) : -1;
        if (end < 0 || end - i > 10) {
            decoded += raw[i];
            continue;
        }
        const QByteArrayView entity = raw.sliced(i + 1, end - i - 1);
        std::optional<char32_t> character;
        if (entity.compare("amp", Qt::CaseInsensitive) == 0)
            character = U'&';
        else if (entity.compare("lt", Qt::CaseInsensitive) == 0)
            character = U'<';
        else if (entity.compare("gt", Qt::CaseInsensitive) == 0)
            character = U'>';
        else if (entity.compare("quot", Qt::CaseInsensitive) == 0)
            character = U'"';
        else if (entity.compare("apos", Qt::CaseInsensitive) == 0)
            character = U'\'';
        else if (entity.startsWith('#')) {
            bool ok = false;
            // "&#x41;" is read as hex after "#x" and "&#65;" as decimal after "#"; when toUInt
            // fails, ok stays false and the '&' is copied.
            const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
            const uint code = entity.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero, the surrogates D800 to DFFF and values past 10FFFF are no characters, so such
            // a reference stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                character = char32_t(code);
        }
        if (!character) {
            decoded += raw[i];
            continue;
        }
        decoded += QString::fromUcs4(&*character, 1).toUtf8();
        // Jump to the ';' so that the loop's ++i resumes right after the entity.
        i = end;
    }
    return decoded;
}

// One tag: its name in lower case ("/entry" for an end tag) and where its attributes are.
struct Tag {
    QByteArray name;
    // Raw bytes between the name and the first '>' after it, quoted or not.
    QByteArrayView attributes;
    qsizetype end = 0;  // just past the ">"
};

std::optional<Tag> tagAt(QByteArrayView text, qsizetype open)
{
    qsizetype i = open + 1;
    // An end tag keeps its '/' in the name, so "</Entry>" becomes "/entry".
    if (i < text.size() && text[i] == '/')
        ++i;
    while (i < text.size() && isNameByte(text[i]))
        ++i;
    const qsizetype close = text.indexOf('>', i);
    // No '>' after the name means an unfinished tag, and ReadAsx stops reading there.
    if (close < 0)
        return std::nullopt;
    return Tag{text.sliced(open + 1, i - open - 1).toByteArray().toLower(), text.sliced(i, close - i), close + 1};
}

// The value of an attribute, whatever the case of its name and however it is quoted.
std::optional<QByteArray> attribute(QByteArrayView attributes, QByteArrayView wanted)
{
    qsizetype i = 0;
    while (i < attributes.size()) {
        // Skip to the next name; quotes, blanks and other bytes between attributes are passed
        // over.
        while (i < attributes.size() && !isNameByte(attributes[i]))
            ++i;
        const qsizetype nameStart = i;
        while (i < attributes.size() && isNameByte(attributes[i]))
            ++i;
        const QByteArrayView name = attributes.sliced(nameStart, i - nameStart);
        while (i < attributes.size() && isSpace(attributes[i]))
            ++i;
        // A bare name without '=' has no value, and the scan moves on to the next name.
        if (i >= attributes.size() || attributes[i] != '=')
            continue;
        ++i;
        while (i < attributes.size() && isSpace(attributes[i]))
            ++i;
        qsizetype valueStart = i;
        qsizetype valueEnd;
        if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\'')) {
            const char quote = attributes[i];
            valueStart = i + 1;
            valueEnd = attributes.indexOf(quote, valueStart);
            if (valueEnd < 0)
                valueEnd = attributes.size();
            i = valueEnd + 1;
        } else {
            // An unquoted value runs to the next blank, so href=a b gives "a".
            while (i < attributes.size() && !isSpace(attributes[i]))
                ++i;
            valueEnd = i;
        }
        // The first attribute with the wanted name wins; its value is trimmed before its entities
        // are decoded.
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return decodeEntities(attributes.sliced(valueStart, valueEnd - valueStart).trimmed());
    }
    return std::nullopt;
}

int lineAt(QByteArrayView text, qsizetype position, qsizetype &countedTo, int &line)
{
    line += int(text.sliced(countedTo, position - countedTo).count('\n'));
    countedTo = position;
    return line;
}

// The ENTRY being read: link stays empty until a REF with a non-empty HREF, and line is where its
// ENTRY tag opened.
struct Entry {
    std::optional<QByteArray> link;
    QByteArray title;
    int line = 0;
};

} // namespace

PlaylistContent ReadAsx(QByteArrayView text, qsizetype maxEntries)
{
    PlaylistContent playlist;
    std::optional<Entry> entry;
    qsizetype countedTo = 0;
    int line = 1;
    const auto finishEntry = [&] {
        if (!entry)
            return;
        if (!entry->link)
            playlist.unread.append({entry->line, QCoreApplication::translate("AsxPlaylist", "the entry has no REF link")});
        else if (!LineList::fitsOneLine(*entry->link))
            playlist.unread.append({entry->line, QCoreApplication::translate("AsxPlaylist", "the entry breaks a line inside its link")});
        else
            playlist.stations.append({entry->title.isEmpty() ? *entry->link : entry->title, *entry->link});
        entry.reset();
    };
    qsizetype position = 0;
    // Checked before each tag, so reading stops once stations exceed maxEntries, holding at most
    // maxEntries + 1 of them.
    while (playlist.stations.size() <= maxEntries) {
        const qsizetype open = text.indexOf('<', position);
        if (open < 0)
            break;
        // A comment is skipped whole, so tags written inside it are not read; an unclosed comment
        // ends the text.
        if (text.sliced(open).startsWith("<!--")) {
            const qsizetype end = text.indexOf("-->", open + 4);
            position = end < 0 ? text.size() : end + 3;
            continue;
        }
        const std::optional<Tag> tag = tagAt(text, open);
        // An unfinished tag ends the reading; the open entry is still finished below.
        if (!tag)
            break;
        position = tag->end;
        if (tag->name == "entry") {
            finishEntry();
            // An ENTRY inside an unclosed ENTRY closes the first one.
            entry = Entry{{}, {}, lineAt(text, open, countedTo, line)};
        } else if (tag->name == "/entry" || tag->name == "/asx") {
            finishEntry();
        } else if (entry && tag->name == "ref" && !entry->link) {
            const std::optional<QByteArray> href = attribute(tag->attributes, "href");
            if (href && !href->isEmpty())
                entry->link = *href;
        } else if (entry && tag->name == "title") {
            // The title is the raw text up to the next '<', decoded and with runs of blanks
            // collapsed; position moves there so that the closing tag is read next.
            qsizetype close = text.indexOf('<', position);
            if (close < 0)
                close = text.size();
            entry->title = decodeEntities(text.sliced(position, close - position)).simplified();
            position = close;
        }
    }
    // A text that ends inside an entry still yields that entry.
    finishEntry();
    return playlist;
}
