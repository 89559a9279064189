/*
 * Wraps another device as a read-only sequential one. Bytes are read in pieces into a buffer, and
 * m_position marks what was already passed on. readData walks from one "<programme" to the next,
 * passing text through and jumping over whole elements that leavesOut picks; until a filter is
 * set, it only copies.
 */
#include "ProgrammeSkipper.h"

#include <QString>

#include <cstring>

namespace {

constexpr qint64 PieceBytes = 256 * 1024;
// A start tag longer than this is left to the reader.
constexpr qsizetype MaxTagBytes = 64 * 1024;
const QByteArray ProgrammeStart("<programme");
const QByteArray ProgrammeEnd("</programme>");
const QByteArray ChannelAttribute("channel=");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

ProgrammeSkipper::ProgrammeSkipper(QIODevice &xml)
    : m_xml(xml)
{
    // With Unbuffered, each read reaches readData directly, and QIODevice keeps no second buffer
    // on top of m_buffer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool ProgrammeSkipper::readMore()
{
    if (m_sourceEnded)
        return false;
    // Bytes already passed are dropped first, so any buffer offsets found before this call no
    // longer hold.
    m_buffer.remove(0, m_position);
    m_position = 0;
    const QByteArray piece = m_xml.read(PieceBytes);
    // An empty read marks the source as ended for good, and later calls read nothing more.
    if (piece.isEmpty()) {
        m_sourceEnded = true;
        return false;
    }
    m_buffer += piece;
    return true;
}

qint64 ProgrammeSkipper::pass(char *data, qint64 maxSize, qsizetype end)
{
    // Copies up to end or maxSize, whichever comes first; end must not lie before m_position.
    const qint64 count = std::min<qint64>(maxSize, end - m_position);
    std::memcpy(data, m_buffer.constData() + m_position, size_t(count));
    m_position += count;
    return count;
}

std::optional<bool> ProgrammeSkipper::leavesOut() const
{
    const QByteArrayView rest = QByteArrayView(m_buffer).sliced(m_position);
    // One byte past "<programme" is needed to tell it apart from a longer name.
    if (rest.size() <= ProgrammeStart.size())
        return m_sourceEnded ? std::optional<bool>(false) : std::nullopt;
    // "<programmes" or anything else that only begins alike is no programme.
    if (!isBlank(rest[ProgrammeStart.size()]))
        return false;
    const qsizetype tagEnd = rest.indexOf('>');
    if (tagEnd < 0)
        return m_sourceEnded || rest.size() > MaxTagBytes ? std::optional<bool>(false) : std::nullopt;
    const QByteArrayView tag = rest.first(tagEnd);
    // Self-closing: nothing to skip up to.
    if (tag.endsWith('/'))
        return false;
    // A match counts only after a blank, so "xchannel=" is not taken; the first proper match
    // decides.
    for (qsizetype at = tag.indexOf(ChannelAttribute); at > 0; at = tag.indexOf(ChannelAttribute, at + 1)) {
        if (!isBlank(tag[at - 1]))
            continue;
        const qsizetype open = at + ChannelAttribute.size();
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\''))
            return false;
        const qsizetype close = tag.indexOf(tag[open], open + 1);
        if (close < 0)
            return false;
        const QByteArrayView id = tag.sliced(open + 1, close - open - 1);
        return !id.contains('&') && !m_wanted(QString::fromUtf8(id));
    }
    return false;
}

qint64 ProgrammeSkipper::readData(char *data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    for (;;) {
        if (m_skipping) {
            const qsizetype end = QByteArrayView(m_buffer).indexOf(ProgrammeEnd, m_position);
            if (end >= 0) {
                m_position = end + ProgrammeEnd.size();
                m_skipping = false;
                continue;
            }
            // The end tag may begin in what is kept.
            m_position = std::max(m_position, m_buffer.size() - ProgrammeEnd.size() + 1);
            if (!readMore())
                return -1;
            continue;
        }
        if (!m_wanted) {
            if (m_position == m_buffer.size() && !readMore())
                return -1;
            return pass(data, maxSize, m_buffer.size());
        }
        const qsizetype start = QByteArrayView(m_buffer).indexOf(ProgrammeStart, m_position);
        if (start > m_position)
            return pass(data, maxSize, start);
        if (start < 0) {
            // What might be the beginning of a tag stays until more comes.
            const qsizetype safe = m_sourceEnded ? m_buffer.size() : m_buffer.size() - ProgrammeStart.size() + 1;
            if (safe > m_position)
                return pass(data, maxSize, safe);
            if (!readMore()) {
                if (m_position < m_buffer.size())
                    return pass(data, maxSize, m_buffer.size());
                return -1;
            }
            continue;
        }
        const std::optional<bool> leaveOut = leavesOut();
        if (!leaveOut) {
            // Once the source has ended, leavesOut answers for sure, so this cannot loop forever.
            readMore();
            continue;
        }
        if (*leaveOut) {
            m_skipping = true;
            continue;
        }
        // A programme for the reader: its tag goes on, and the search starts after it.
        return pass(data, maxSize, m_position + ProgrammeStart.size());
    }
}
