/*
 * Keeps a list file as one block of bytes plus a vector of (offset, length) spans that say where
 * each item lies in it. parse() only stores the text; the first call to spans() splits it with
 * forEachLine. Every edit goes through the non-const spans(), so it always works on split lines.
 * Insertions add their bytes at the end of the block and put a span at the wanted index, so
 * serialize() writes exactly the bytes that the spans name, in span order.
 */
#include "LineList.h"

#include <cstring>
#include <utility>

LineList LineList::parse(const QByteArray &text)
{
    Q_ASSERT(text.size() <= MaxBytes);
    LineList lines;
    lines.m_bytes = text;
    // Splitting waits for the first spans() call; a default-made list has no bytes and starts out
    // split, with no spans.
    lines.m_split = false;
    return lines;
}

namespace {

// Calls found(offset, length) for every line of the text by the reading rule.
template<typename Found>
void forEachLine(const QByteArray &text, Found found)
{
    // A QByteArray ends in a zero byte of its own, so one scan for CR, LF or zero stops at
    // every line end, at a zero byte inside the text and at its end alike.
    const char *const begin = text.constData();
    const char *line = begin;
    for (;;) {
        const char *stop = line + std::strcspn(line, "\r\n");
        // The zero byte here is either the array's own terminator or one inside the text; both end
        // the text. Example: "a\r\nb" gives (0,1) and (3,1); "a\n" gives only (0,1).
        if (*stop == '\0') {
            if (stop != line)
                found(quint32(line - begin), quint32(stop - line));
            return;
        }
        found(quint32(line - begin), quint32(stop - line));
        // CR LF counts as one break. stop[1] can always be read, since at worst it is the
        // terminating zero.
        line = stop + (stop[0] == '\r' && stop[1] == '\n' ? 2 : 1);
    }
}

} // namespace

qsizetype LineList::countLines(const QByteArray &text)
{
    qsizetype count = 0;
    forEachLine(text, [&count](quint32, quint32) { ++count; });
    return count;
}

const std::vector<LineList::Span> &LineList::spans() const
{
    if (m_split)
        return m_spans;
    m_split = true;
    forEachLine(m_bytes, [this](quint32 offset, quint32 length) { m_spans.push_back({offset, length}); });
    return m_spans;
}

std::vector<LineList::Span> &LineList::spans()
{
    // Splits first, so an edit acts on the lines of the parsed text.
    std::as_const(*this).spans();
    return m_spans;
}

QByteArrayView LineList::view(qsizetype i) const
{
    const Span &span = spans()[size_t(i)];
    return QByteArrayView(m_bytes.constData() + span.offset, span.length);
}

bool LineList::fitsOneLine(QByteArrayView item)
{
    return !item.contains('\r') && !item.contains('\n') && !item.contains('\0');
}

bool LineList::append(QByteArrayView item)
{
    return insert(size(), item);
}

bool LineList::insert(qsizetype i, QByteArrayView item)
{
    if (!fitsOneLine(item))
        return false;
    std::vector<Span> &lines = spans();
    // The new bytes go to the end of the block whatever i is; only the span's place in the vector
    // sets the item's position.
    lines.insert(lines.begin() + i, Span{quint32(m_bytes.size()), quint32(item.size())});
    m_bytes.append(item);
    return true;
}

void LineList::removeAt(qsizetype i)
{
    std::vector<Span> &lines = spans();
    // Only the span goes; its bytes stay in the block, and serialize() never writes them.
    lines.erase(lines.begin() + i);
}

QByteArray LineList::serialize() const
{
    qsizetype total = 0;
    for (const Span &span : spans())
        total += span.length + 2;
    QByteArray text;
    text.reserve(total);
    for (const Span &span : spans()) {
        text.append(m_bytes.constData() + span.offset, span.length);
        text.append("\r\n", 2);
    }
    return text;
}

LineList LineList::withAsciiLettersLowered() const
{
    // Lowering moves no byte, so the copied spans stay valid for the lowered bytes.
    LineList lowered = *this;
    char *bytes = lowered.m_bytes.data();
    for (qsizetype i = 0, n = lowered.m_bytes.size(); i < n; ++i) {
        if (bytes[i] >= 'A' && bytes[i] <= 'Z')
            bytes[i] = char(bytes[i] + ('a' - 'A'));
    }
    return lowered;
}
