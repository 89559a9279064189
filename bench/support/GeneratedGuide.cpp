/*
 * Writes a made-up XMLTV guide. The header and every channel element go into one buffer first;
 * then each channel's programmes are built and written before the next channel's, so memory holds
 * about one channel's text at a time. A small sink class hides whether the bytes go to a plain
 * file or through zlib. Descriptions come from a generator with a fixed start, so equal arguments
 * give equal files.
 */
#include "GeneratedGuide.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>

#include <zlib.h>

#include <functional>

namespace {

QByteArray xmltvTime(qint64 utc)
{
    // Adding 3600 s before formatting in UTC makes the clock time agree with the +0100 offset
    // appended after it: 0 becomes "19700101010000 +0100".
    return QDateTime::fromSecsSinceEpoch(utc + 3600, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
        + " +0100";
}

// Writes pieces of text to a plain or a gzip file.
class GuideSink
{
public:
    // The file is opened here; callers must check isOpen before writing. "wb1" is zlib's write
    // mode at compression level 1.
    GuideSink(const QString &path, bool gzipped)
    {
        if (gzipped)
            m_gzip = gzopen(QFile::encodeName(path).constData(), "wb1");
        else
            m_file.setFileName(path);
        m_open = gzipped ? m_gzip != nullptr : m_file.open(QIODevice::WriteOnly);
    }
    // The plain file is closed by QFile's own destructor; only the gzip handle needs closing,
    // which also flushes what zlib still holds.
    ~GuideSink()
    {
        if (m_gzip)
            gzclose(m_gzip);
    }
    bool write(const QByteArray &text)
    {
        // gzwrite returns the count of uncompressed bytes taken, so a full write equals the input
        // size.
        if (m_gzip)
            return gzwrite(m_gzip, text.constData(), unsigned(text.size())) == int(text.size());
        return m_file.write(text) == text.size();
    }
    bool isOpen() const { return m_open; }

private:
    QFile m_file;
    gzFile m_gzip = nullptr;
    bool m_open = false;
};

} // namespace

QString GeneratedChannelId(int n)
{
    // Padded to four digits: 7 gives "gen0007.tv"; from 10,000 on the id just grows longer.
    return QStringLiteral("gen%1.tv").arg(n, 4, 10, QLatin1Char('0'));
}

bool WriteGeneratedGuide(const QString &path, int channels, int days, qint64 startUtc, bool gzipped)
{
    GuideSink sink(path, gzipped);
    if (!sink.isOpen())
        return false;
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n";
    for (int c = 0; c < channels; ++c) {
        const QByteArray id = GeneratedChannelId(c).toLatin1();
        text += "  <channel id=\"" + id + "\"><display-name>Generated " + QByteArray::number(c)
            + "</display-name><icon src=\"http://127.0.0.1/logo/" + id + ".png\"/></channel>\n";
    }
    // Descriptions of words drawn at random, so that the gzip file is as large as real ones.
    const QList<QByteArray> words = QByteArray(
        "the a of and in to who is it what happens where when was made critics said about first came out "
        "story family city night house war love life world home team murder secret police doctor island "
        "river music history nature journey season final match episode return friends children school")
        .split(' ');
    // A linear congruential generator from a fixed seed, so every run draws the same words; the
    // low 8 bits are shifted away before a word is picked.
    quint32 seed = 12345;
    const auto description = [&] {
        QByteArray text;
        // Words are appended until the text reaches 1400 bytes, so each description ends a little
        // over that.
        while (text.size() < 1400) {
            seed = seed * 1664525u + 1013904223u;
            text += words[int((seed >> 8) % words.size())] + ' ';
        }
        return text;
    };
    const qint64 perDay = 48;
    // Each pass writes the buffer built by the pass before: the first writes the header and
    // channel list, later ones the previous channel's programmes. A failed write ends the loop.
    for (int c = 0; c < channels && sink.write(text); ++c) {
        text.clear();
        const QByteArray id = GeneratedChannelId(c).toLatin1();
        // 48 half-hour slots a day: 900 channels for 14 days make 604,800 programmes.
        for (qint64 p = 0; p < perDay * days; ++p) {
            const qint64 start = startUtc + p * 1800;
            text += "  <programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(start + 1800) + "\" channel=\""
                + id + "\">\n    <title lang=\"en\">Programme " + QByteArray::number(p) + " on " + id
                + "</title>\n    <sub-title lang=\"en\">Part " + QByteArray::number(p % 13) + "</sub-title>\n    <desc lang=\"en\">"
                + description() + "</desc>\n    <category lang=\"en\">Series</category>\n    <episode-num system=\"onscreen\">E"
                + QByteArray::number(p) + "</episode-num>\n  </programme>\n";
        }
    }
    // The last channel's programmes go out here with the closing tag; only this write's result is
    // returned.
    return sink.write(text + "</tv>\n");
}
