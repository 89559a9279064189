#pragma once

#include <QByteArray>
#include <QIODevice>

#include <functional>

// Passes a guide's XML on, leaving out whole "<programme>" elements of channels nobody wants
// before the XML reader ever tokenizes them: in a guide of 900 channels, the 50 a user has
// are a small part, and finding "</programme>" is many times faster than parsing up to it.
// Nothing is left out until skipFrom() is called (the reader knows every channel it wants
// once the first programme comes), nor a programme whose channel attribute it cannot read
// plainly (entities, no quotes); those go to the reader, which decides as for any other.
class ProgrammeSkipper : public QIODevice
{
public:
    using Wanted = std::function<bool(QStringView channelId)>;

    explicit ProgrammeSkipper(QIODevice &xml);

    bool isSequential() const override { return true; }
    void skipFrom(Wanted wanted) { m_wanted = std::move(wanted); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool readMore();
    qint64 pass(char *data, qint64 maxSize, qsizetype end);
    // At a "<programme" tag: whether it is one to leave out; nothing when more bytes are needed.
    std::optional<bool> leavesOut() const;

    QIODevice &m_xml;
    Wanted m_wanted;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_sourceEnded = false;
    bool m_skipping = false;
};
