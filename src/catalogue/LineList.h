#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The items of one list file, kept as spans over one block of bytes: a catalogue of
// hundreds of thousands of lines costs one allocation per file rather than one per line.
// The text is split into its lines when they are first asked for, so a links file that is
// only read at start-up costs no more than the reading. Items are plain bytes; nothing here
// knows about character sets.
class LineList
{
public:
    LineList() = default;

    // The largest text a list holds: its spans count in 32 bits.
    static constexpr qsizetype MaxBytes = 0xFFFFFFFF;

    // Splits text of at most MaxBytes by the reading rule of the list files: CR LF, a lone LF
    // and a lone CR each end a line; a zero byte ends the text; a final line break adds no
    // empty item.
    static LineList parse(const QByteArray &text);

    // How many items parse() finds in the text, without keeping them.
    static qsizetype countLines(const QByteArray &text);

    qsizetype size() const { return qsizetype(spans().size()); }
    bool isEmpty() const { return spans().empty(); }
    QByteArrayView view(qsizetype i) const;
    QByteArray at(qsizetype i) const { return view(i).toByteArray(); }

    // A value holding a line break or a zero byte would split the file it is written to, or
    // end it there: such a value is refused (false) and the list stays as it was.
    static bool fitsOneLine(QByteArrayView item);
    bool append(QByteArrayView item);
    bool insert(qsizetype i, QByteArrayView item);
    void removeAt(qsizetype i);

    // The same items with the letters A-Z turned into a-z and every other byte kept.
    LineList withAsciiLettersLowered() const;

    // The writing rule: every item followed by CR LF, the last one too.
    QByteArray serialize() const;

private:
    // Eight bytes a line: a catalogue of a million stations keeps its spans in a few MiB.
    struct Span {
        quint32 offset;
        quint32 length;
    };

    const std::vector<Span> &spans() const;
    std::vector<Span> &spans();

    QByteArray m_bytes;
    mutable std::vector<Span> m_spans;
    mutable bool m_split = true;
};
