#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Walks text line by line at LF; a CR right before the LF belongs to the line end, and a
// final line end adds no empty line. Any other CR and any zero byte stay in their line, so
// that whoever reads the lines can refuse them rather than lose what follows. The lines are
// views into the text, which must outlive the reader.
class InputLineReader
{
public:
    explicit InputLineReader(QByteArrayView text)
        : m_text(text)
    {
    }

    // The next line without its line end; nothing after the last one.
    std::optional<QByteArrayView> next();
    // The number of the line last returned, counted from 1.
    int lineNumber() const { return m_lineNumber; }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
    int m_lineNumber = 0;
};

// All the lines of a text, as InputLineReader gives them.
QList<QByteArray> SplitInputLines(const QByteArray &text);
